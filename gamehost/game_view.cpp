/*
 * Sets up the base web view with the game's notices, a rule for top documents, a click script and
 * callbacks. Engine events reach the callbacks, which pass them on to the page dialogs or to
 * whichever listener the owner has set.
 */
#include "gamehost/game_view.h"

#include "base/address_for_trace.h"
#include "base/platform_sites.h"
#include "platform/default_browser.h"
#include "platform/process.h"

namespace {

// Must stay the same as the handler name written out in the script below, or clicks are no longer
// reported.
constexpr const char* kLinkClickChannel = "veltriskLinkClick";

// Runs in the top document (clicks inside frames are the frames' own): a click on an element walks
// up to the enclosing link and reports its address. The page's own handling of the click is left
// alone.
constexpr const char* kLinkClickScript = R"js(
document.addEventListener("click", function (event) {
  for (var node = event.target; node; node = node.parentNode) {
    if (node.nodeType === 1 && (node.tagName === "a" || node.tagName === "A")) {
      var href = typeof node.href === "string" ? node.href : node.getAttribute("href");
      window.webkit.messageHandlers.veltriskLinkClick.postMessage(href || "");
      return;
    }
  }
}, false);
)js";

}  // namespace

// The base class gets these callbacks before this class's own members are constructed. They
// capture only `this` and read the members when an event comes, so listeners can be set later and
// an unset one is skipped.
GameView::GameView(const platform::WebView* sharesProcessWith)
    : WebView({"无法连接到游戏服务器，请检查网络后点击重试。", "游戏进程已退出，点击刷新重新载入",
               "与游戏服务器的连接不安全（无法验证网站的安全证书），请稍后点击重试。"},
              {.beforeTopDocument =
                   [](const std::string& address) {
                     // An address without a web site fails this check too, so it also goes to the
                     // default browser and its load is cancelled.
                     if (IsOnPlatformSites(address)) return platform::NavigationDecision::kProceed;
                     platform::OpenInDefaultBrowser(address);
                     return platform::NavigationDecision::kCancel;
                   },
               .documentComplete =
                   [this](const std::string&) {
                     // The dialogs hear of the new document before the owner's listener runs.
                     if (dialogs_) dialogs_->NewDocument();
                     if (documentLoaded_) documentLoaded_();
                   },
               .pageDialog =
                   [this](const platform::PageDialog& dialog) {
                     return dialogs_ ? dialogs_->Show(dialog) : platform::PageDialogAnswer{};
                   },
               .fullScreenChanged =
                   [this](bool entered) {
                     if (fullScreenChanged_) fullScreenChanged_(entered);
                   }},
                platform::PageScript{kLinkClickScript, kLinkClickChannel,
                                     [](const std::string& address) {
                                       platform::DebugTrace("单击事件:" + AddressForTrace(address));
                                     }},
                sharesProcessWith) {}
