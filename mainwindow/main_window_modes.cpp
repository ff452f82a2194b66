// The main window shows its modes (kept by WindowModes): placed on the work area, in its normal
// placement or over the whole screen, with the title buttons placed for the current width and the
// game area fitted after every change.
#include "mainwindow/main_window.h"
#include "platform/window/primary_monitor.h"

namespace {

// The width of the title strip that a restore repaints.
constexpr int kNormalStripWidth = 1000;
constexpr unsigned kRefitDelayMs = 10;

}  // namespace

void MainWindow::FitToWorkArea() {
  // The work area alone decides, wherever the desktop keeps its panels.
  PlaceWindow(platform::PrimaryWorkArea(GTK_WIDGET(gtkWindow())));
  gameArea_.Fit(placement_.width, placement_.height, false);
  strip_.Repaint(placement_.width);
}

void MainWindow::MaximizeToWorkArea() { ApplyModeChange(modes_.MaximizeToWorkArea()); }

void MainWindow::RestoreNormal() { ApplyModeChange(modes_.RestoreNormal()); }

void MainWindow::Minimize() {
  modes_.MinimizeByButton();
  gtk_window_iconify(gtkWindow());
}

void MainWindow::EnterFullScreen(bool fromButton) { ApplyModeChange(modes_.EnterFullScreen(fromButton)); }

void MainWindow::LeaveFullScreen(bool fromClose) { ApplyModeChange(modes_.LeaveFullScreen(fromClose)); }

void MainWindow::ApplyModeChange(const WindowModes::Change& change) {
  if (change == WindowModes::Change{}) return;  // the mode stayed as it was
  EndCaptionDrag();
  if (change.rememberNormalPlacement) {
    // Where the user may have dragged it, at the size the program gave it.
    const GdkRectangle now = Placement();
    SetNormalPlacement({now.x, now.y, placement_.width, placement_.height});
  }
  switch (change.place) {
    case WindowModes::Place::Keep:
      break;
    case WindowModes::Place::WorkArea:
      FitToWorkArea();
      break;
    case WindowModes::Place::Normal:
      PlaceWindow(NormalPlacement());
      gameArea_.Fit(placement_.width, placement_.height, false);
      break;
    case WindowModes::Place::WholeScreen:
      PlaceWindow(platform::PrimaryScreen(GTK_WIDGET(gtkWindow())));
      gameArea_.Fit(placement_.width, placement_.height, true);
      break;
  }
  strip_.LayOut(placement_.width);
  strip_.ShowButtons(modes_.titleButtonsShown(), modes_.restoreButtonShown());
  switch (change.repaint) {
    case WindowModes::Repaint::Nothing:
      break;
    case WindowModes::Repaint::TitleStrip:
      strip_.Repaint(placement_.width);
      break;
    case WindowModes::Repaint::NormalTitleStrip:
      strip_.Repaint(kNormalStripWidth);
      break;
    case WindowModes::Repaint::WholeWindow:
      Repaint();
      break;
  }
}

void MainWindow::OnBossKey() {
  switch (modes_.BossKey(IsVisible())) {
    case WindowModes::BossKeyStep::BringBack:
      Show();
      gtk_window_deiconify(gtkWindow());
      ApplyModeChange(modes_.maximizedMode() ? modes_.MaximizeToWorkArea() : modes_.RestoreNormal());
      gtk_window_present(gtkWindow());
      break;
    case WindowModes::BossKeyStep::Hide:
      HideForBossKey();
      break;
    case WindowModes::BossKeyStep::Show:
      Show();
      break;
  }
}

void MainWindow::OnFullScreenKey() {
  if (modes_.fullScreen()) {
    LeaveFullScreen(false);
  } else {
    EnterFullScreen(false);
  }
}

void MainWindow::OnPageFullScreen(bool entered) {
  ApplyModeChange(entered ? modes_.EnterPageFullScreen() : modes_.LeavePageFullScreen());
}

void MainWindow::HideForBossKey() {
  if (shortcuts_.HasWayBack()) {
    Hide();
  } else {
    gtk_window_iconify(gtkWindow());
  }
}

gboolean MainWindow::WindowStateChanged(GtkWidget*, GdkEventWindowState* event, MainWindow* self) {
  const bool restored = (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
                        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0;
  // Back from the taskbar: the window manager's restore may not match the work area.
  if (restored && self->modes_.refitAfterRestore()) self->refit_.Start(kRefitDelayMs);
  return FALSE;
}

void MainWindow::OnLayoutSettled(int width, int height) {
  placement_.width = width;
  placement_.height = height;
  strip_.LayOut(width);
  gameArea_.Fit(width, height, modes_.gameFillsWindow());
}

void MainWindow::PlaceWindow(const GdkRectangle& place) {
  placement_ = place;
  SetPlacement(place);
}
