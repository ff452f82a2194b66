// The main window shows its modes (kept by WindowModes): placed on the work area, in its normal
// placement or over the whole screen, with the title buttons placed for the current width and the
// game window told after every change.
#include <algorithm>

#include "base/game_window_messages.h"
#include "mainwindow/portex_zv_dlg.h"
#include "mainwindow/title_bar_layout.h"
#include "platform/window/primary_monitor.h"

namespace {

// The width of the title strip that a restore repaints.
constexpr int kNormalStripWidth = 1000;
constexpr unsigned kRefitDelayMs = 10;

}  // namespace

void CPortex_ZVDlg::LayoutTitleButtons() {
  for (const TitleButtonPlace& place : TitleButtonPlaces(m_rcWindow.width)) {
    for (const TitleButton& button : TitleButtons()) {
      if (button.id == place.id) button.button->SetPlacement({place.left, place.top, place.width, place.height});
    }
  }
}

void CPortex_ZVDlg::ShowTitleButtons(bool show) {
  for (const TitleButton& button : TitleButtons()) button.button->SetVisible(show);
  RestackTitleButtons();
}

void CPortex_ZVDlg::ShowRestoreButton(bool restore) {
  m_btnMaximize.SetVisible(!restore);
  m_btnRestore.SetVisible(restore);
  RestackTitleButtons();
}

std::array<CPortex_ZVDlg::TitleButton, 9> CPortex_ZVDlg::TitleButtons() {
  // Some places overlap by a few pixels: as with dialog controls, the first button lies on top.
  using namespace title_button;
  return {{{&m_btnCleanCache, kCleanCache},
           {&m_btnRefresh, kRefresh},
           {&m_btnFullScreen, kFullScreen},
           {&m_btnBossKey, kBossKey},
           {&m_btnSelectServer, kSelectServer},
           {&m_btnMinimize, kMinimize},
           {&m_btnRestore, kRestore},
           {&m_btnMaximize, kMaximize},
           {&m_btnClose, kClose}}};
}

void CPortex_ZVDlg::RestackTitleButtons() {
  // Showing a button raises it; put every one back in its place.
  for (const TitleButton& button : TitleButtons()) {
    if (GdkWindow* window = gtk_widget_get_window(button.button->widget())) gdk_window_raise(window);
  }
}

void CPortex_ZVDlg::FitToWorkArea() {
  // The work area alone decides, wherever the desktop keeps its panels.
  PlaceWindow(platform::PrimaryWorkArea(GTK_WIDGET(gtkWindow())));
  ResizeGameWindow(false);
  InvalidateTitleStrip();
}

void CPortex_ZVDlg::ResizeGameWindow(bool fill) {
  // XEmbed: the embedder gives the game window its place; the message tells the game host.
  if (m_pGameSocket != nullptr) {
    const int top = fill ? 0 : kTitleStripHeight;
    PlaceChild(m_pGameSocket->widget(), {0, top, m_rcWindow.width, std::max(1, m_rcWindow.height - top)});
  }
  if (m_hGameWnd != 0) FitGame(m_hGameWnd, fill);
}

void CPortex_ZVDlg::MaximizeToWorkArea() { ApplyModeChange(m_modes.MaximizeToWorkArea()); }

void CPortex_ZVDlg::RestoreNormal() { ApplyModeChange(m_modes.RestoreNormal()); }

void CPortex_ZVDlg::Minimize() {
  m_modes.MinimizeByButton();
  gtk_window_iconify(gtkWindow());
}

void CPortex_ZVDlg::EnterFullScreen(bool fromButton) { ApplyModeChange(m_modes.EnterFullScreen(fromButton)); }

void CPortex_ZVDlg::LeaveFullScreen(bool fromCancel) { ApplyModeChange(m_modes.LeaveFullScreen(fromCancel)); }

void CPortex_ZVDlg::ApplyModeChange(const WindowModes::Change& change) {
  if (change == WindowModes::Change{}) return;  // the mode stayed as it was
  EndCaptionDrag();
  if (change.rememberNormalPlacement) {
    // Where the user may have dragged it, at the size the program gave it.
    const GdkRectangle now = Placement();
    SetNormalPlacement({now.x, now.y, m_rcWindow.width, m_rcWindow.height});
  }
  switch (change.place) {
    case WindowModes::Place::Keep:
      break;
    case WindowModes::Place::WorkArea:
      FitToWorkArea();
      break;
    case WindowModes::Place::Normal:
      PlaceWindow(NormalPlacement());
      ResizeGameWindow(false);
      break;
    case WindowModes::Place::WholeScreen:
      PlaceWindow(platform::PrimaryScreen(GTK_WIDGET(gtkWindow())));
      ResizeGameWindow(true);
      break;
  }
  LayoutTitleButtons();
  ShowTitleButtons(m_modes.titleButtonsShown());
  if (m_modes.titleButtonsShown()) ShowRestoreButton(m_modes.restoreButtonShown());
  switch (change.repaint) {
    case WindowModes::Repaint::Nothing:
      break;
    case WindowModes::Repaint::TitleStrip:
      InvalidateTitleStrip();
      break;
    case WindowModes::Repaint::NormalTitleStrip:
      InvalidateNormalTitleStrip();
      break;
    case WindowModes::Repaint::WholeWindow:
      Repaint();
      break;
  }
}

void CPortex_ZVDlg::OnBackgroundPress(const GdkEventButton& press) {
  if (press.button != GDK_BUTTON_PRIMARY) return;
  // Below the strip lies the game, so this is a press on the title strip. Maximised windows stay
  // where they are.
  if (press.type == GDK_BUTTON_PRESS) {
    if (m_modes.dragsWithStrip()) BeginCaptionDrag(press);
    return;
  }
  if (press.type == GDK_2BUTTON_PRESS) ApplyModeChange(m_modes.DoubleClickStrip());
}

gboolean CPortex_ZVDlg::WindowStateChanged(GtkWidget*, GdkEventWindowState* event, CPortex_ZVDlg* self) {
  const bool restored = (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
                        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0;
  // Back from the taskbar: the window manager's restore may not match the work area.
  if (restored && self->m_modes.refitAfterRestore()) self->m_refitTimer.Start(kRefitDelayMs);
  return FALSE;
}

void CPortex_ZVDlg::OnLayoutSettled(int width, int height) {
  m_rcWindow.width = width;
  m_rcWindow.height = height;
  LayoutTitleButtons();
  ResizeGameWindow(m_modes.gameFillsWindow());
}

void CPortex_ZVDlg::PlaceWindow(const GdkRectangle& place) {
  m_rcWindow = place;
  SetPlacement(place);
}

void CPortex_ZVDlg::InvalidateTitleStrip() { RepaintArea({0, 0, m_rcWindow.width, kTitleStripHeight}); }

void CPortex_ZVDlg::InvalidateNormalTitleStrip() { RepaintArea({0, 0, kNormalStripWidth, kTitleStripHeight}); }
