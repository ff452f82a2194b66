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
      if (button.id == place.id) button.button->MoveWindow(place.left, place.top, place.width, place.height);
    }
  }
}

void CPortex_ZVDlg::ShowTitleButtons(bool show) {
  for (const TitleButton& button : TitleButtons()) button.button->ShowWindow(show);
  RestackTitleButtons();
}

void CPortex_ZVDlg::ShowRestoreButton(bool restore) {
  m_btnMaximize.ShowWindow(!restore);
  m_btnRestore.ShowWindow(restore);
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
    PlaceChild(m_pGameSocket, 0, top, m_rcWindow.width, std::max(1, m_rcWindow.height - top));
  }
  if (m_hGameWnd != 0) platform::SendMessage(m_hGameWnd, WM_GAMEWND_RESIZE, fill ? 1 : 0, 0);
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
  if (change.rememberNormalPlacement) {
    // Where the user may have dragged it, at the size the program gave it.
    const GdkRectangle now = GetWindowRect();
    m_rcNormal = {now.x, now.y, m_rcWindow.width, m_rcWindow.height};
  }
  switch (change.place) {
    case WindowModes::Place::Keep:
      break;
    case WindowModes::Place::WorkArea:
      FitToWorkArea();
      break;
    case WindowModes::Place::Normal:
      PlaceWindow(m_rcNormal);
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
      Invalidate();
      break;
  }
}

void CPortex_ZVDlg::OnBackgroundPress(const GdkEventButton& press) {
  if (press.button != GDK_BUTTON_PRIMARY) return;
  if (press.type == GDK_BUTTON_PRESS) {
    // Below the strip lies the game, so this is a drag by the title strip. The window follows the
    // pointer once it has moved a little, so a double-click never moves it.
    m_bStripPressed = true;
    m_bStripDragging = false;
    m_ptStripPress = {static_cast<int>(press.x_root), static_cast<int>(press.y_root)};
    const GdkRectangle now = GetWindowRect();
    m_ptWindowAtPress = {now.x, now.y};
    return;
  }
  if (press.type != GDK_2BUTTON_PRESS) return;
  m_bStripPressed = false;
  ApplyModeChange(m_modes.DoubleClickStrip());
}

gboolean CPortex_ZVDlg::DragStrip(GtkWidget* content, GdkEventMotion* motion, CPortex_ZVDlg* self) {
  // Maximised windows stay where they are.
  if (!self->m_bStripPressed || (motion->state & GDK_BUTTON1_MASK) == 0 || !self->m_modes.dragsWithStrip()) return FALSE;
  const GdkPoint pointer{static_cast<int>(motion->x_root), static_cast<int>(motion->y_root)};
  if (!self->m_bStripDragging &&
      !gtk_drag_check_threshold(content, self->m_ptStripPress.x, self->m_ptStripPress.y, pointer.x, pointer.y)) {
    return FALSE;
  }
  self->m_bStripDragging = true;
  self->PlaceWindow({self->m_ptWindowAtPress.x + pointer.x - self->m_ptStripPress.x,
                     self->m_ptWindowAtPress.y + pointer.y - self->m_ptStripPress.y, self->m_rcWindow.width,
                     self->m_rcWindow.height});
  return TRUE;
}

gboolean CPortex_ZVDlg::WindowStateChanged(GtkWidget*, GdkEventWindowState* event, CPortex_ZVDlg* self) {
  const bool restored = (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) != 0 &&
                        (event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) == 0;
  // Back from the taskbar: the window manager's restore may not match the work area.
  if (restored && self->m_modes.refitAfterRestore()) self->SetTimer(IDT_REFIT, kRefitDelayMs);
  return FALSE;
}

void CPortex_ZVDlg::OnTimer(unsigned id) {
  if (id != IDT_REFIT) return;
  KillTimer(IDT_REFIT);
  FitToWorkArea();
}

void CPortex_ZVDlg::OnSize(int width, int height) {
  if (width == m_nAllocatedWidth && height == m_nAllocatedHeight) return;
  m_nAllocatedWidth = width;
  m_nAllocatedHeight = height;
  if (m_nSizeFollowUp != 0) return;
  // Moving children while GTK lays the window out would start another layout pass.
  m_nSizeFollowUp = g_idle_add(
      [](gpointer data) -> gboolean {
        auto* self = static_cast<CPortex_ZVDlg*>(data);
        self->m_nSizeFollowUp = 0;
        self->m_rcWindow.width = self->m_nAllocatedWidth;
        self->m_rcWindow.height = self->m_nAllocatedHeight;
        self->LayoutTitleButtons();
        self->ResizeGameWindow(self->m_modes.gameFillsWindow());
        return G_SOURCE_REMOVE;
      },
      this);
}

void CPortex_ZVDlg::PlaceWindow(const GdkRectangle& place) {
  m_rcWindow = place;
  MoveWindow(place.x, place.y, place.width, place.height);
}

void CPortex_ZVDlg::InvalidateTitleStrip() { InvalidateRect({0, 0, m_rcWindow.width, kTitleStripHeight}); }

void CPortex_ZVDlg::InvalidateNormalTitleStrip() { InvalidateRect({0, 0, kNormalStripWidth, kTitleStripHeight}); }
