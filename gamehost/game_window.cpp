#include "gamehost/game_window.h"

GameWindow::GameWindow(GameWindowPeer peer, std::string gameUrl, std::unique_ptr<GameView> view)
    : Dialog(nullptr, platform::WindowStyle{.plug = true}),
      view_(std::move(view)),
      peer_(std::move(peer)),
      gameUrl_(std::move(gameUrl)) {}

GameWindow::~GameWindow() = default;

void GameWindow::OnCreate() {
  const bool loadGame = !view_;
  if (!view_) view_ = std::make_unique<GameView>();
  view_->ShowDialogsOver(*this);
  // The page's fullscreen is the main window's.
  view_->OnPageFullScreen([this](bool entered) { peer_.pageFullScreen(handle(), entered); });
  PlaceChild(view_->widget(), {0, 0, 0, 0});
  gtk_widget_show(view_->widget());
  if (loadGame) view_->Load(gameUrl_);
  gtk_widget_grab_focus(view_->widget());
  // Without waiting for an answer: the page's first steps must not wait until the main window has
  // finished showing itself.
  peer_.announce(handle());
}

void GameWindow::Reload() {
  if (view_) view_->Load(gameUrl_);
}

void GameWindow::Fit(bool fillWindow) {
  // The embedding socket gives this window its place; what is left here is to be shown.
  if (!IsVisible()) Show();
  // The player left the window's fullscreen: the page leaves its own.
  if (!fillWindow && view_) view_->LeavePageFullScreen();
}

void GameWindow::OnLayoutSettled(int width, int height) {
  if (view_) PlaceChild(view_->widget(), {0, 0, width, height});
}

bool GameWindow::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval == GDK_KEY_F5) {
    Reload();
    return true;
  }
  // Enter, Escape and the rest go to the page.
  return false;
}

void GameWindow::OnCloseAsked() {
  // A page dialog's box ends first: the page's call into it returns before the view goes.
  if (view_ && view_->EndDialog()) {
    g_idle_add(
        [](gpointer self) -> gboolean {
          static_cast<GameWindow*>(self)->AskToClose();
          return G_SOURCE_REMOVE;
        },
        this);
    return;
  }
  view_.reset();
  closeRequested_ = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}
