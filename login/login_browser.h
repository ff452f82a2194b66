#pragma once
// The login page's browser: a web view (platform/web_view.h) that starts loading before any window
// holds it (the engine's web process is the slowest part of the start) and then joins the login
// popup's children, hidden until it is given a place. It watches every navigation of the page and
// its frames: one that carries the login marker never happens in the browser, and one to a game
// address (login/game_address.h: on the platform's sites) is the login's result, which goes to the
// owner exactly as the browser reported it. Elsewhere the page goes where it likes, a sign-in page
// of another site and back included. The page's dialogs show in the program's message box over the
// host (skin/page_dialogs.h).
//
//   LoginBrowser browser;
//   browser.Load(loginAddress);
//   …
//   browser.Attach(popup, {.documentLoaded = [] {…}, .loggedIn = [](auto& gameAddress) {…}});
//   browser.Place(pagePlace);

#include <functional>
#include <gtk/gtk.h>
#include <optional>
#include <string>

#include "platform/web_view.h"
#include "skin/page_dialogs.h"

namespace platform {
class Dialog;
}

class LoginBrowser {
 public:
  struct Events {
    std::function<void(const std::string& address)> documentLoaded;     // a document has finished loading
    std::function<void(const std::string& gameAddress)> loggedIn;      // the page went for the game
  };

  LoginBrowser();
  LoginBrowser(const LoginBrowser&) = delete;
  LoginBrowser& operator=(const LoginBrowser&) = delete;

  void Load(const std::string& address);

  // Puts the browser among `host`'s children, hidden until placed. What happened before it had a
  // host reaches `events` now: the last finished document, then the login's end.
  void Attach(platform::Dialog& host, Events events);

  // Shows the attached browser at `place` in the host's client coordinates; an empty place hides it.
  void Place(const GdkRectangle& place);
  const GdkRectangle& place() const { return place_; }

  // The widget that takes the page's keyboard input.
  GtkWidget* widget() const { return view_.widget(); }
  // Hands a key press to the page's input method while it composes (platform/web_view.h).
  bool FilterComposingKey(const GdkEventKey& key) const { return view_.FilterComposingKey(key); }
  // The engine's own view (tests run scripts in it).
  WebKitWebView* engineView() const { return view_.engineView(); }

 private:
  platform::NavigationDecision DecideNavigation(const std::string& address);
  void DocumentComplete(const std::string& address);
  platform::PageDialogAnswer ShowPageDialog(const platform::PageDialog& dialog);

  platform::Dialog* host_ = nullptr;
  Events events_;
  std::optional<PageDialogs> dialogs_;  // once attached
  // Heard before the browser had a host.
  std::optional<std::string> loadedBeforeAttach_;
  std::optional<std::string> gameAddressBeforeAttach_;
  platform::WebView view_;
  GdkRectangle place_{0, 0, 0, 0};
};
