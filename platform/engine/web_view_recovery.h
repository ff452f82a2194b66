#pragma once
// Keeps a browser view usable when its page cannot be had:
//   - the engine's web process of the view crashed: the page is loaded again, once; a second crash
//     within a minute shows `crashed` instead, so a page that kills its process cannot loop;
//   - the page cannot be loaded at all (no network, the server down, a name that does not
//     resolve): `unreachable` is shown;
//   - the page was refused because its connection is not secure (a certificate the system does
//     not trust, a failed TLS handshake): `insecure` is shown, and nothing offers a way past it.
// Each is a page of the program's own, in the skin's colours, with a 重试 button that loads the
// address that failed again. A navigation the program cancelled itself is no failure.
//
//   WatchWebViewFailures(view, {"无法连接到…", "游戏进程已退出…", "…连接不安全…"});

#include <string>

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

struct WebViewNotices {
  std::string unreachable;
  std::string crashed;
  std::string insecure;
};

// For the life of `view`.
void WatchWebViewFailures(WebKitWebView* view, WebViewNotices notices);

// The page shown for `message`, whose 重试 loads `retryAddress`.
std::string NoticePageHtml(const std::string& message, const std::string& retryAddress);

}  // namespace platform
