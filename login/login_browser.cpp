#include "login/login_browser.h"

#include "login/game_address.h"
#include "platform/window/dialog.h"

LoginBrowser::LoginBrowser(platform::Dialog& host, Events events)
    : host_(host),
      events_(std::move(events)),
      dialogs_(host),
      view_({"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。"},
            {.beforeNavigation = [this](const std::string& address) { return DecideNavigation(address); },
             .documentComplete =
                 [this](const std::string& address) {
                   dialogs_.NewDocument();
                   if (events_.documentLoaded) events_.documentLoaded(address);
                 },
             .pageDialog = [this](const platform::PageDialog& dialog) { return dialogs_.Show(dialog); }}) {
  // A child of the host from the start, over its whole area, until it is given its place.
  host_.PlaceChild(view_.widget(), {0, 0, host_.Width(), host_.Height()});
}

void LoginBrowser::Load(const std::string& address) { view_.Load(address); }

void LoginBrowser::Place(const GdkRectangle& place) {
  place_ = place;
  GtkWidget* widget = view_.widget();
  if (place.width <= 0 || place.height <= 0) {
    gtk_widget_hide(widget);
  } else {
    host_.PlaceChild(widget, place);
    gtk_widget_show(widget);
  }
  // A host cut to its own pixels (a colour key) must take in or leave out the browser.
  host_.RefreshShape();
}

platform::NavigationDecision LoginBrowser::DecideNavigation(const std::string& address) {
  if (IsGameAddress(address) && events_.loggedIn) events_.loggedIn(address);
  // The game address is the login's result, not a page for the login browser.
  return CarriesLoginMarker(address) ? platform::NavigationDecision::kCancel : platform::NavigationDecision::kProceed;
}
