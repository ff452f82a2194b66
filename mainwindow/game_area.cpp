#include "mainwindow/game_area.h"

#include <algorithm>

#include "mainwindow/strip_text.h"
#include "mainwindow/title_buttons.h"
#include "platform/process.h"

namespace {

// While no game host shows: the title strip's dark ground, and its lettering.
constexpr double kGroundRgb[] = {13 / 255.0, 16 / 255.0, 36 / 255.0};
constexpr int kNoticePixels = 18;
constexpr const char* kGameHostEndedText = "游戏进程已退出，点击刷新重新载入";

}  // namespace

GameArea::GameArea(platform::Dialog& window, GameHostProcess& gameHost, std::function<void(bool entered)> pageFullScreen)
    : window_(window), gameHost_(gameHost), pageFullScreen_(std::move(pageFullScreen)) {}

void GameArea::Start(int width, int height) {
  // Ours as long as this object lives, also after the window is gone.
  socket_ = std::make_unique<platform::EmbeddingSocket>([this] {
    if (!closing_) OnGameWindowGone();
  });
  area_ = {0, kTitleStripHeight, width, height - kTitleStripHeight};
  window_.PlaceChild(socket_->widget(), area_);
  gtk_widget_show(socket_->widget());
  // The game loads while the window finishes setting itself up; its announcement finds the socket
  // ready.
  gameHost_.ShowGame(window_.handle(),
                     {.windowShown =
                          [this](platform::WindowHandle gameWindow) {
                            if (gameHost_.IsItsPlug(gameWindow)) {
                              Embed(gameWindow);
                            } else {
                              platform::DebugTrace("The game host announced a window that is not its game; ignored.");
                            }
                          },
                      .pageFullScreen =
                          [this](bool entered) {
                            if (gameWindow_ != 0) pageFullScreen_(entered);
                          },
                      .ended = [this](const std::string&) { OnGameHostEnded(); }});
}

void GameArea::Embed(platform::WindowHandle gameWindow) {
  gameWindow_ = gameWindow;
  ended_ = false;
  gtk_widget_show(socket_->widget());
  // One game window per main window: a later announcement only replaces the handle.
  if (socket_->Embed(gameWindow)) socket_->Focus();
  // A game host started anew learns its place now.
  gameHost_.Fit(area_.y == 0);
}

void GameArea::Fit(int width, int height, bool fill) {
  const int top = fill ? 0 : kTitleStripHeight;
  area_ = {0, top, width, height - top};
  // XEmbed: the embedder gives the game window its place; the message tells the game host.
  if (socket_ != nullptr) window_.PlaceChild(socket_->widget(), {0, top, width, std::max(1, height - top)});
  if (gameWindow_ != 0) gameHost_.Fit(fill);
}

void GameArea::Reload() {
  if (ended_) {
    Restart();
  } else if (gameWindow_ != 0) {
    gameHost_.Reload();
  }
}

void GameArea::RestartIfEnded() {
  if (ended_) Restart();
}

void GameArea::Close() {
  closing_ = true;
  gameHost_.Close();
}

bool GameArea::HasFocus() const { return socket_ != nullptr && socket_->HasFocus(); }

void GameArea::OnGameWindowGone() {
  // Its window is destroyed only with its process (a crash, a kill, or its own end); the game host
  // process starts a new one, which announces its window again.
  gameWindow_ = 0;
  window_.Repaint();
  // A page in fullscreen has gone with it.
  pageFullScreen_(false);
}

void GameArea::OnGameHostEnded() {
  ended_ = true;
  gtk_widget_hide(socket_->widget());
  window_.Repaint();
}

void GameArea::Restart() {
  ended_ = false;
  window_.Repaint();
  gameHost_.Restart();
}

void GameArea::Paint(cairo_t* cr) {
  if (gameWindow_ != 0) return;
  cairo_save(cr);
  cairo_set_source_rgb(cr, kGroundRgb[0], kGroundRgb[1], kGroundRgb[2]);
  cairo_rectangle(cr, area_.x, area_.y, area_.width, area_.height);
  cairo_fill(cr);
  if (ended_) {
    PangoLayout* layout = NewStripTextLayout(cr, kNoticePixels);
    pango_layout_set_text(layout, kGameHostEndedText, -1);
    int textWidth = 0;
    int textHeight = 0;
    pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
    cairo_set_source_rgb(cr, kStripTextRgb[0], kStripTextRgb[1], kStripTextRgb[2]);
    cairo_move_to(cr, (area_.width - textWidth) / 2, area_.y + (area_.height - textHeight) / 2);
    pango_cairo_show_layout(cr, layout);
    g_object_unref(layout);
  }
  cairo_restore(cr);
}
