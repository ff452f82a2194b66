#include "mainwindow/game_area.h"

#include <algorithm>

#include "base/game_window_messages.h"
#include "mainwindow/game_host_standby.h"
#include "mainwindow/game_launch.h"
#include "mainwindow/strip_text.h"
#include "mainwindow/title_buttons.h"
#include "platform/process.h"

namespace {

// While no game host shows: the title strip's dark ground, and its lettering.
constexpr double kGroundRgb[] = {13 / 255.0, 16 / 255.0, 36 / 255.0};
constexpr int kNoticePixels = 18;
constexpr const char* kGameHostEndedText = "游戏进程已退出，点击刷新重新载入";

}  // namespace

GameArea::GameArea(platform::Dialog& window, std::function<void(bool entered)> pageFullScreen)
    : window_(window), pageFullScreen_(std::move(pageFullScreen)) {}

void GameArea::Start(std::string gameUrl, int width, int height) {
  gameUrl_ = std::move(gameUrl);
  // Ours as long as this object lives, also after the window is gone.
  socket_ = std::make_unique<platform::EmbeddingSocket>([this] {
    if (!closing_) OnGameHostEnded();
  });
  area_ = {0, kTitleStripHeight, width, height - kTitleStripHeight};
  window_.PlaceChild(socket_->widget(), area_);
  gtk_widget_show(socket_->widget());
  // The game loads while the window finishes setting itself up. Its host's announcement, the one
  // message another process may send the window, finds the socket ready.
  AcceptAsMainWindow(window_, [this](platform::WindowHandle gameWindow) {
    // Only the game host this launcher started may take the place below the strip.
    if (IsOwnGameHostWindow(gameWindow)) {
      Embed(gameWindow);
    } else {
      platform::DebugTrace("A window of another program announced itself as the game; ignored.");
    }
  });
  // Only from the game window taken in above.
  AcceptPageFullScreen(window_, [this](platform::WindowHandle gameWindow, bool entered) {
    if (gameWindow != 0 && gameWindow == gameWindow_) pageFullScreen_(entered);
  });
  LaunchGame(window_.handle(), gameUrl_);
}

void GameArea::Embed(platform::WindowHandle gameWindow) {
  gameWindow_ = gameWindow;
  // From here the socket notices the game host's end.
  ForgetGameHostStandby();
  // One game window per main window: a later announcement only replaces the handle.
  if (socket_->Embed(gameWindow)) socket_->Focus();
}

void GameArea::Fit(int width, int height, bool fill) {
  const int top = fill ? 0 : kTitleStripHeight;
  area_ = {0, top, width, height - top};
  // XEmbed: the embedder gives the game window its place; the message tells the game host.
  if (socket_ != nullptr) window_.PlaceChild(socket_->widget(), {0, top, width, std::max(1, height - top)});
  if (gameWindow_ != 0) FitGame(gameWindow_, fill);
}

void GameArea::Reload() {
  if (ended_) {
    Restart();
  } else if (gameWindow_ != 0) {
    ReloadGame(gameWindow_);
  }
}

void GameArea::RestartIfEnded() {
  if (ended_) Restart();
}

void GameArea::Close() {
  closing_ = true;
  if (gameWindow_ != 0) CloseGame(gameWindow_);
}

bool GameArea::HasFocus() const { return socket_ != nullptr && socket_->HasFocus(); }

void GameArea::OnGameHostEnded() {
  // Its window is destroyed only with its process (a crash, a kill, or its own end).
  gameWindow_ = 0;
  ended_ = true;
  gtk_widget_hide(socket_->widget());
  window_.Repaint();
  // A page in fullscreen has gone with it.
  pageFullScreen_(false);
}

void GameArea::Restart() {
  ended_ = false;
  window_.Repaint();
  gtk_widget_show(socket_->widget());
  StartGameLaunchThread(window_.handle(), gameUrl_);
}

void GameArea::Paint(cairo_t* cr) {
  if (!ended_) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, kGroundRgb[0], kGroundRgb[1], kGroundRgb[2]);
  cairo_rectangle(cr, area_.x, area_.y, area_.width, area_.height);
  cairo_fill(cr);
  PangoLayout* layout = NewStripTextLayout(cr, kNoticePixels);
  pango_layout_set_text(layout, kGameHostEndedText, -1);
  int textWidth = 0;
  int textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  cairo_set_source_rgb(cr, kStripTextRgb[0], kStripTextRgb[1], kStripTextRgb[2]);
  cairo_move_to(cr, (area_.width - textWidth) / 2, area_.y + (area_.height - textHeight) / 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}
