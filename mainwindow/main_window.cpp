#include "mainwindow/main_window.h"

#include "base/string_ids.h"
#include "login/close_prompt.h"
#include "mainwindow/cache_cleaning.h"
#include "mainwindow/icon_image.h"
#include "mainwindow/server_name.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "skin/skin_message_box.h"

namespace {

constexpr std::uint32_t kWindowIcon = 180;

constexpr int kNormalWidth = 1000;
constexpr int kNormalHeight = 700;
constexpr int kMinimumSize = 400;

void SetWindowIcon(GtkWindow* window, std::uint32_t iconId) {
  if (const PixbufPtr icon = LoadIconImage(iconId)) gtk_window_set_icon(window, icon.get());
}

}  // namespace

MainWindow::MainWindow(std::string gameUrl, GameHostProcess& gameHost)
    : gameUrl_(std::move(gameUrl)), gameArea_(*this, gameHost, [this](bool entered) { OnPageFullScreen(entered); }) {}

MainWindow::~MainWindow() {
  if (GtkWidget* window = GTK_WIDGET(gtkWindow())) g_signal_handlers_disconnect_by_data(window, this);
}

void MainWindow::OnCreate() {
  SetTitle(platform::LoadResourceString(string_id::kWindowTitle));
  PlaceWindow({0, 0, kNormalWidth, kNormalHeight});
  strip_.SetServerName(DeriveServerName(gameUrl_));

  shortcuts_.AddTrayIcon();
  SetWindowIcon(gtkWindow(), kWindowIcon);
  GdkGeometry minimum{};
  minimum.min_width = kMinimumSize;
  minimum.min_height = kMinimumSize;
  gtk_window_set_geometry_hints(gtkWindow(), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  g_signal_connect(gtkWindow(), "window-state-event", G_CALLBACK(WindowStateChanged), this);
  g_signal_connect(gtkWindow(), "map-event", G_CALLBACK(Shown), this);

  gameArea_.Start(kNormalWidth, kNormalHeight);
  strip_.Create({
      {TitleButton::kCleanCache, [this] { CleanCache(); }},
      {TitleButton::kRefresh, [this] { gameArea_.Reload(); }},
      {TitleButton::kFullScreen, [this] { EnterFullScreen(true); }},
      {TitleButton::kBossKey, [this] { HideForBossKey(); }},
      {TitleButton::kSelectServer, [this] { SelectServer(); }},
      {TitleButton::kMinimize, [this] { Minimize(); }},
      {TitleButton::kRestore, [this] { RestoreNormal(); }},
      {TitleButton::kMaximize, [this] { MaximizeToWorkArea(); }},
      {TitleButton::kClose, [this] { AskToExit(); }},
  });

  // The normal placement, to which a restore returns.
  Center();
  const GdkRectangle centred = Placement();
  PlaceWindow({centred.x, centred.y, kNormalWidth, kNormalHeight});

  MaximizeToWorkArea();
  overlay_ = std::make_unique<BusyOverlay>(this);
  overlay_->Create();
  shortcuts_.RegisterHotkeys();
}

void MainWindow::OnPaint(cairo_t* cr) {
  if (modes_.titleButtonsShown()) strip_.Paint(cr, placement_.width);
  gameArea_.Paint(cr);
}

gboolean MainWindow::Shown(GtkWidget* window, GdkEvent*, MainWindow*) {
  // A shown main window is the active one, also where no window manager activates new windows.
  gtk_window_present(GTK_WINDOW(window));
  return FALSE;
}

bool MainWindow::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval != GDK_KEY_F5) return false;  // Enter, Escape and the rest are the game's
  // Keys typed into the game belong to the game host, which reloads on F5 itself.
  if (gameArea_.HasFocus()) return false;
  gameArea_.RestartIfEnded();
  return true;
}

void MainWindow::OnCloseAsked() {
  AskToExit();
  if (!ending_) LeaveFullScreen(true);
}

void MainWindow::AskToExit() {
  SkinMessageBox box(this);
  box.SetTexts(kClosePromptTitle, kClosePromptQuestion);
  if (!box.Ask()) return;
  ending_ = true;
  shortcuts_.RemoveTrayIcon();
  gameArea_.Close();
  EndModal(0);
}

void MainWindow::SelectServer() {
  SkinMessageBox box(this);
  box.SetTexts("选服", "是否退出当前区服，重新选择新区服？");
  if (!box.Ask()) return;
  ending_ = true;
  Hide();
  gameArea_.Close();
  // A fresh launcher: update check and login as at any start. Its start is not looked at.
  platform::StartProcess(platform::kRunningImagePath, platform::OwnExecutablePath());
  EndModal(0);
}

void MainWindow::CleanCache() {
  // Over the window as it is now, at the size the program gave it; a later move leaves it there.
  const GdkRectangle now = Placement();
  overlay_->ShowOver({now.x, now.y, placement_.width, placement_.height});
  StartCacheCleanThread(gameArea_.gameWindow() != 0 ? gameArea_.CacheClearer() : nullptr, cacheCleaned_.Caller());
}
