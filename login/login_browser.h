#pragma once
// The login page's browser: a web view (platform/web_view.h) among the children of the login popup,
// hidden until it is given a place. It watches every navigation of the page and its frames: one
// that carries the login marker never happens in the browser, and one to a game address is the
// login's result, which goes to the owner exactly as the browser reported it. The page's dialogs
// show in the program's message box over the host (skin/page_dialogs.h).
//
//   LoginBrowser browser(popup, {.documentLoaded = [] {…}, .loggedIn = [](auto& gameAddress) {…}});
//   browser.Load(loginAddress);
//   browser.Place(pagePlace);

#include <functional>
#include <gtk/gtk.h>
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

  LoginBrowser(platform::Dialog& host, Events events);
  LoginBrowser(const LoginBrowser&) = delete;
  LoginBrowser& operator=(const LoginBrowser&) = delete;

  void Load(const std::string& address);

  // Shows the browser at `place` in the host's client coordinates; an empty place hides it.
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

  platform::Dialog& host_;
  Events events_;
  PageDialogs dialogs_;
  platform::WebView view_;
  GdkRectangle place_{0, 0, 0, 0};
};
