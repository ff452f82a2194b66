#include "platform/engine/web_view_recovery.h"

#include <chrono>
#include <webkit2/webkit2.h>

namespace platform {

namespace {

// A second crash sooner than this after the first one is not reloaded again.
constexpr auto kCrashLoopWindow = std::chrono::minutes(1);
// On a busy machine the engine now and then reports the certificate it refused as a load it
// cancelled itself (G_IO_ERROR_CANCELLED, not its own WEBKIT_NETWORK_ERROR_CANCELLED): such a load
// is loaded again, up to this many times in a row, each within this long of the one before.
constexpr int kEngineCancellationsReloaded = 3;
constexpr auto kEngineCancellationWindow = std::chrono::seconds(10);

struct Recovery {
  WebViewNotices notices;
  bool crashedBefore = false;
  std::chrono::steady_clock::time_point lastCrash;
  int engineCancellations = 0;
  std::chrono::steady_clock::time_point lastEngineCancellation;
};

std::string HtmlEscaped(const std::string& text) {
  gchar* escaped = g_markup_escape_text(text.c_str(), -1);
  std::string result(escaped);
  g_free(escaped);
  return result;
}

void ShowNotice(WebKitWebView* view, const std::string& message, const std::string& address) {
  webkit_web_view_load_alternate_html(view, NoticePageHtml(message, address).c_str(), address.c_str(), nullptr);
}

void WebProcessEnded(WebKitWebView* view, WebKitWebProcessTerminationReason reason, Recovery* recovery) {
  if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API) return;  // the program ended it on purpose
  const auto now = std::chrono::steady_clock::now();
  const bool looping = recovery->crashedBefore && now - recovery->lastCrash < kCrashLoopWindow;
  recovery->crashedBefore = true;
  recovery->lastCrash = now;
  const char* uri = webkit_web_view_get_uri(view);
  const std::string address = uri != nullptr ? uri : "";
  if (looping) {
    ShowNotice(view, recovery->notices.crashed, address);
  } else {
    webkit_web_view_reload(view);
  }
}

// False once the engine has cancelled too many loads in a row.
bool LoadAgainAfterEngineCancellation(WebKitWebView* view, const std::string& address, Recovery* recovery) {
  const auto now = std::chrono::steady_clock::now();
  if (now - recovery->lastEngineCancellation > kEngineCancellationWindow) recovery->engineCancellations = 0;
  recovery->lastEngineCancellation = now;
  if (++recovery->engineCancellations > kEngineCancellationsReloaded || address.empty()) return false;
  webkit_web_view_load_uri(view, address.c_str());
  return true;
}

gboolean LoadFailed(WebKitWebView* view, WebKitLoadEvent, const char* failingUri, GError* error, Recovery* recovery) {
  // Cancelled loads and navigations the program refused are not the network's fault.
  if (g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED) ||
      error->domain == WEBKIT_POLICY_ERROR || error->domain == WEBKIT_PLUGIN_ERROR ||
      error->domain == WEBKIT_DOWNLOAD_ERROR) {
    return FALSE;
  }
  const std::string address = failingUri != nullptr ? failingUri : "";
  if (g_error_matches(error, G_IO_ERROR, G_IO_ERROR_CANCELLED) &&
      LoadAgainAfterEngineCancellation(view, address, recovery)) {
    return TRUE;
  }
  // A handshake that failed for another reason than the certificate arrives here.
  const std::string& notice =
      error->domain == G_TLS_ERROR ? recovery->notices.insecure : recovery->notices.unreachable;
  ShowNotice(view, notice, address);
  return TRUE;
}

// The engine refuses the certificate (web_session.cpp's policy); handled here, the page is not
// reported failed a second time.
gboolean CertificateRefused(WebKitWebView* view, const char* failingUri, GTlsCertificate*, GTlsCertificateFlags,
                            Recovery* recovery) {
  ShowNotice(view, recovery->notices.insecure, failingUri != nullptr ? failingUri : "");
  return TRUE;
}

}  // namespace

void WatchWebViewFailures(WebKitWebView* view, WebViewNotices notices) {
  auto* recovery = new Recovery{std::move(notices)};
  g_object_set_data_full(G_OBJECT(view), "veltrisk-recovery", recovery,
                         [](gpointer data) { delete static_cast<Recovery*>(data); });
  g_signal_connect(view, "web-process-terminated", G_CALLBACK(WebProcessEnded), recovery);
  g_signal_connect(view, "load-failed", G_CALLBACK(LoadFailed), recovery);
  g_signal_connect(view, "load-failed-with-tls-errors", G_CALLBACK(CertificateRefused), recovery);
}

std::string NoticePageHtml(const std::string& message, const std::string& retryAddress) {
  // The skin's colours: the title strip's dark blue-black, its gold text and the gold buttons.
  return R"(<!DOCTYPE html><html><head><meta charset="utf-8"><style>
html, body { height: 100%; margin: 0; }
body { display: flex; flex-direction: column; align-items: center; justify-content: center; gap: 22px;
       background: #0d1024; color: #fff3cd; font: 16px "Microsoft YaHei", "微软雅黑", sans-serif; }
a { display: inline-block; min-width: 96px; padding: 7px 0; text-align: center; text-decoration: none;
    letter-spacing: 2px; color: #2a1a05; background: linear-gradient(180deg, #ffe3a3, #d9a441);
    border: 1px solid #8a6420; border-radius: 3px; }
a:hover { background: linear-gradient(180deg, #fff0c8, #e8b552); }
</style></head><body><div>)" +
         HtmlEscaped(message) + R"(</div><a id="retry" href=")" + HtmlEscaped(retryAddress) +
         R"(">重试</a></body></html>)";
}

}  // namespace platform
