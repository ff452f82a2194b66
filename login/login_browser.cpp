#include "login/login_browser.h"

#include <utility>

#include "login/game_address.h"
#include "platform/process.h"
#include "platform/window/dialog.h"

LoginBrowser::LoginBrowser(GameHostProcess& gameHost) : gameHost_(gameHost) {}

LoginBrowser::~LoginBrowser() { gameHost_.EndLogin(); }

void LoginBrowser::Load(const std::string& address) {
  gameHost_.ShowLogin(address,
                      {.windowShown = [this](platform::WindowHandle window) { Embed(window); },
                       .navigation = [this](const std::string& to) { return DecideNavigation(to); },
                       .documentLoaded = [this](const std::string& loaded) { DocumentComplete(loaded); }});
}

void LoginBrowser::Attach(platform::Dialog& host, Events events) {
  host_ = &host;
  events_ = std::move(events);
  // A game host started anew shows its own login window: the socket takes the next one in.
  socket_ = std::make_unique<platform::EmbeddingSocket>([this] { loginWindow_ = 0; });
  // A child of the host from now on, hidden until it is given its place.
  host_->PlaceChild(socket_->widget(), {0, 0, host_->Width(), host_->Height()});
  gtk_widget_hide(socket_->widget());
  if (loginWindow_ != 0) Embed(std::exchange(loginWindow_, 0));
  if (const std::optional<std::string> loaded = std::exchange(loadedBeforeAttach_, std::nullopt)) {
    if (events_.documentLoaded) events_.documentLoaded(*loaded);
  }
  if (const std::optional<std::string> game = std::exchange(gameAddressBeforeAttach_, std::nullopt)) {
    if (events_.loggedIn) events_.loggedIn(*game);
  }
}

void LoginBrowser::Embed(platform::WindowHandle loginWindow) {
  // Only the game host's own window to embed may take the page's place.
  if (!gameHost_.IsItsPlug(loginWindow)) {
    platform::DebugTrace("The game host announced a login window that is not its own; ignored.");
    return;
  }
  loginWindow_ = loginWindow;
  if (!socket_) return;
  socket_->Embed(loginWindow);
  if (gtk_widget_get_visible(socket_->widget())) socket_->Focus();
}

void LoginBrowser::Place(const GdkRectangle& place) {
  place_ = place;
  GtkWidget* widget = socket_->widget();
  if (place.width <= 0 || place.height <= 0) {
    gtk_widget_hide(widget);
  } else {
    host_->PlaceChild(widget, place);
    gtk_widget_show(widget);
    socket_->Focus();
  }
  // A host cut to its own pixels (a colour key) must take in or leave out the browser.
  host_->RefreshShape();
}

void LoginBrowser::DocumentComplete(const std::string& address) {
  if (host_ == nullptr) {
    loadedBeforeAttach_ = address;
    return;
  }
  if (events_.documentLoaded) events_.documentLoaded(address);
}

bool LoginBrowser::DecideNavigation(const std::string& address) {
  if (IsGameAddress(address)) {
    if (host_ == nullptr) {
      if (!gameAddressBeforeAttach_) gameAddressBeforeAttach_ = address;
    } else if (events_.loggedIn) {
      events_.loggedIn(address);
    }
  }
  // The game address is the login's result, not a page for the login browser.
  return !CarriesLoginMarker(address);
}
