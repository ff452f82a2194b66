#include "login/login_browser.h"

#include <utility>

#include "login/game_address.h"
#include "platform/process.h"
#include "platform/window/dialog.h"

LoginBrowser::LoginBrowser()
    : view_({"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。",
             "与Nurvo平台的连接不安全（无法验证网站的安全证书），请稍后点击重试。"},
            {.beforeNavigation = [this](const std::string& address) { return DecideNavigation(address); },
             .documentComplete = [this](const std::string& address) { DocumentComplete(address); },
             .pageDialog = [this](const platform::PageDialog& dialog) { return ShowPageDialog(dialog); }}) {}

void LoginBrowser::Load(const std::string& address) { view_.Load(address); }

void LoginBrowser::Attach(platform::Dialog& host, Events events) {
  host_ = &host;
  events_ = std::move(events);
  dialogs_.emplace(host);
  // A child of the host from now on, over its whole area, until it is given its place.
  host_->PlaceChild(view_.widget(), {0, 0, host_->Width(), host_->Height()});
  if (const std::optional<std::string> loaded = std::exchange(loadedBeforeAttach_, std::nullopt)) {
    if (events_.documentLoaded) events_.documentLoaded(*loaded);
  }
  if (const std::optional<std::string> game = std::exchange(gameAddressBeforeAttach_, std::nullopt)) {
    if (events_.loggedIn) events_.loggedIn(*game);
  }
}

void LoginBrowser::Place(const GdkRectangle& place) {
  place_ = place;
  GtkWidget* widget = view_.widget();
  if (place.width <= 0 || place.height <= 0) {
    gtk_widget_hide(widget);
  } else {
    host_->PlaceChild(widget, place);
    gtk_widget_show(widget);
  }
  // A host cut to its own pixels (a colour key) must take in or leave out the browser.
  host_->RefreshShape();
}

void LoginBrowser::DocumentComplete(const std::string& address) {
  if (host_ == nullptr) {
    loadedBeforeAttach_ = address;
    return;
  }
  dialogs_->NewDocument();
  if (events_.documentLoaded) events_.documentLoaded(address);
}

platform::PageDialogAnswer LoginBrowser::ShowPageDialog(const platform::PageDialog& dialog) {
  if (dialogs_) return dialogs_->Show(dialog);
  // Nothing on screen yet to show it over: answered as the player's Escape would.
  platform::DebugTrace("The login page asked a question before the login screen showed; it is declined.");
  return {};
}

platform::NavigationDecision LoginBrowser::DecideNavigation(const std::string& address) {
  if (IsGameAddress(address)) {
    if (host_ == nullptr) {
      if (!gameAddressBeforeAttach_) gameAddressBeforeAttach_ = address;
    } else if (events_.loggedIn) {
      events_.loggedIn(address);
    }
  }
  // The game address is the login's result, not a page for the login browser.
  return CarriesLoginMarker(address) ? platform::NavigationDecision::kCancel : platform::NavigationDecision::kProceed;
}
