#pragma once
// A browser view on the shared web session, as every page of the program is shown:
//   - drawn as the machine allows (web_drawing.h);
//   - a window a page asks for never opens inside the program: the address goes to the user's
//     default browser instead;
//   - a page that cannot be loaded, is refused for its certificate, or whose web process crashed,
//     gives way to a notice page of the program's own (web_view_recovery.h);
//   - its right-click menu offers no way of leaving the page (web_context_menu.h);
//   - notifications, camera, microphone and position are refused without asking (web_permissions.h);
//   - no page downloads anything (web_downloads.h);
//   - optionally, a script of the program's own runs at the start of every top document, and what
//     it posts on its channel reaches the owner.
// The owner may cancel a navigation of the page or of one of its frames before it starts, or keep
// the page when a new top document is about to replace it, and hears of every finished document.
//
//   platform::WebView view({"无法连接到…", "…已退出…", "…连接不安全…"}, {.documentComplete = [](auto& address) {…}});
//   window.PlaceChild(view.widget(), {0, 0, width, height});
//   view.Load(address);

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/web_view_recovery.h"

typedef struct _GtkWidget GtkWidget;
typedef struct _GdkEventKey GdkEventKey;
typedef struct _WebKitWebView WebKitWebView;

namespace platform {

// What becomes of a navigation that is about to start.
enum class NavigationDecision { kProceed, kCancel };

// What a page's alert, confirm, prompt or "leave this page?" (beforeunload) asks.
struct PageDialog {
  enum class Kind { kAlert, kConfirm, kPrompt, kLeavePage };
  Kind kind = Kind::kAlert;
  std::string message;
  std::string defaultText;  // a prompt's
};
struct PageDialogAnswer {
  bool confirmed = false;  // OK, or "leave" for kLeavePage
  std::string text;        // a confirmed prompt's text
};

struct WebViewHooks {
  // A navigation of the page or of one of its frames is about to start.
  std::function<NavigationDecision(const std::string& address)> beforeNavigation;
  // A new top document (the page itself, not a frame's) is about to come from `address`, its last
  // address after any redirects: asked once its server has answered, or when it could not be had
  // at all. kCancel leaves the page as it is. The program's own notice pages are not asked.
  std::function<NavigationDecision(const std::string& address)> beforeTopDocument;
  // The page has finished loading.
  std::function<void(const std::string& address)> documentComplete;
  // The page opened a dialog; the page waits for the answer. Without it the engine shows its own.
  std::function<PageDialogAnswer(const PageDialog& dialog)> pageDialog;
  // The page entered (true) or left its fullscreen; the element fills the view, the view's window
  // is the owner's to make fullscreen. Without it the engine makes the view's window fullscreen.
  std::function<void(bool entered)> fullScreenChanged;
};

struct PageScript {
  std::string source;   // runs at the start of every top document
  std::string channel;  // the script posts with window.webkit.messageHandlers.<channel>.postMessage
  std::function<void(const std::string& message)> onMessage;  // text messages only
};

class WebView {
 public:
  // `sharesProcessWith`: a view whose web process this one runs in too, so none is started for it
  // (that view may go later; the process stays while a view uses it).
  explicit WebView(WebViewNotices notices, WebViewHooks hooks = {}, std::optional<PageScript> script = {},
                   const WebView* sharesProcessWith = nullptr);
  ~WebView();
  WebView(const WebView&) = delete;
  WebView& operator=(const WebView&) = delete;

  // The view's widget; it takes the page's keyboard input too.
  GtkWidget* widget() const;
  // Loads `address`. The first address is the first page of the history, with nothing to go back
  // to, also in a view that shares another's web process.
  void Load(const std::string& address);
  // Ends the page's fullscreen, if it is in one.
  void LeavePageFullScreen();
  // Readies the page's script context in its web process (starting the process if it has none)
  // ahead of the first address.
  void WarmUp();

  // Hands a key press to the page's input method (IBus, fcitx, GTK's own) while it composes in the
  // page (its pre-edit text is not empty); true when it took the key, e.g. Space committing a
  // candidate. Outside a composition it is not asked: it would simply type the key.
  bool FilterComposingKey(const GdkEventKey& key) const;

  // The engine's own view, for what has no word here yet (tests run scripts in it).
  WebKitWebView* engineView() const { return view_; }

 private:
  struct Events;

  WebKitWebView* view_ = nullptr;
  WebViewHooks hooks_;
  bool pageFullScreen_ = false;  // the page's own fullscreen, as the engine last reported it
  std::optional<PageScript> script_;
};

}  // namespace platform
