#pragma once
// The login page's browser, as the launcher holds it: the page runs in the game host's engine
// (base/game_host_process.h), starts loading before any window of the launcher exists, and shows
// in a window of the game host that the login popup embeds, hidden until it is given a place. The
// launcher decides every navigation of the page and its frames: one that carries the login marker
// never happens, and one to a game address (login/game_address.h: on the platform's sites) is the
// login's result, which goes to the owner exactly as the browser reported it. Elsewhere the page
// goes where it likes, a sign-in page of another site and back included.
//
//   LoginBrowser browser(gameHost);
//   browser.Load(loginAddress);
//   …
//   browser.Attach(popup, {.documentLoaded = [] {…}, .loggedIn = [](auto& gameAddress) {…}});
//   browser.Place(pagePlace);

#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <optional>
#include <string>

#include "base/game_host_process.h"
#include "platform/window/embedding.h"

namespace platform {
class Dialog;
}

class LoginBrowser {
 public:
  struct Events {
    std::function<void(const std::string& address)> documentLoaded;     // a document has finished loading
    std::function<void(const std::string& gameAddress)> loggedIn;      // the page went for the game
  };

  explicit LoginBrowser(GameHostProcess& gameHost);
  // The login page goes with it.
  ~LoginBrowser();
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
  GtkWidget* widget() const { return socket_ ? socket_->widget() : nullptr; }

 private:
  bool DecideNavigation(const std::string& address);
  void DocumentComplete(const std::string& address);
  void Embed(platform::WindowHandle loginWindow);

  GameHostProcess& gameHost_;
  platform::Dialog* host_ = nullptr;
  Events events_;
  std::unique_ptr<platform::EmbeddingSocket> socket_;  // once attached
  platform::WindowHandle loginWindow_ = 0;            // the game host's, once announced
  // Heard before the browser had a host.
  std::optional<std::string> loadedBeforeAttach_;
  std::optional<std::string> gameAddressBeforeAttach_;
  GdkRectangle place_{0, 0, 0, 0};
};
