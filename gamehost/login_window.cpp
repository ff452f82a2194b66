#include "gamehost/login_window.h"

#include <utility>

#include "gamehost/launcher_link.h"
#include "platform/process.h"

LoginWindow::LoginWindow(std::string address, std::function<void()> firstDocumentLoaded)
    : Dialog(nullptr, platform::WindowStyle{.plug = true}),
      address_(std::move(address)),
      firstDocumentLoaded_(std::move(firstDocumentLoaded)) {}

LoginWindow::~LoginWindow() {
  // The view leaves before the window that holds it.
  view_.reset();
  Destroy();
}

void LoginWindow::OnCreate() {
  view_.emplace(
      platform::WebViewNotices{"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。",
                               "与Nurvo平台的连接不安全（无法验证网站的安全证书），请稍后点击重试。"},
      platform::WebViewHooks{
          .beforeNavigation =
              [](const std::string& address) {
                return AskToNavigate(address) ? platform::NavigationDecision::kProceed
                                              : platform::NavigationDecision::kCancel;
              },
          .documentComplete = [this](const std::string& address) { DocumentComplete(address); },
          .pageDialog = [this](const platform::PageDialog& dialog) { return ShowPageDialog(dialog); }});
  g_signal_connect_swapped(gtkWindow(), "embedded", G_CALLBACK(+[](LoginWindow* self) { self->dialogs_.emplace(*self); }),
                           this);
  PlaceChild(view_->widget(), {0, 0, 0, 0});
  gtk_widget_show(view_->widget());
  view_->Load(address_);
  gtk_widget_grab_focus(view_->widget());
  SendToLauncher(game_link::LoginWindowShown{handle()});
}

void LoginWindow::OnLayoutSettled(int width, int height) {
  if (view_) PlaceChild(view_->widget(), {0, 0, width, height});
}

bool LoginWindow::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval != GDK_KEY_space && key.keyval != GDK_KEY_Escape) return false;
  if (view_) view_->FilterComposingKey(key);
  return true;
}

void LoginWindow::DocumentComplete(const std::string& address) {
  if (dialogs_) dialogs_->NewDocument();
  SendToLauncher(game_link::LoginDocumentLoaded{address});
  if (firstDocumentLoaded_) std::exchange(firstDocumentLoaded_, nullptr)();
}

platform::PageDialogAnswer LoginWindow::ShowPageDialog(const platform::PageDialog& dialog) {
  if (dialogs_) return dialogs_->Show(dialog);
  // Nothing on screen yet to show it over: answered as the player's Escape would.
  platform::DebugTrace("The login page asked a question before the login screen showed; it is declined.");
  return {};
}
