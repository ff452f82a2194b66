#include "gamehost/game_wnd_dlg.h"

#include <gtk/gtkx.h>

#include "base/game_window_messages.h"

CGameWndDlg::CGameWndDlg(platform::WindowHandle frameWindow, std::string gameUrl, std::unique_ptr<CMyHtmlView> view)
    : m_pView(std::move(view)), m_hWndFrame(frameWindow), m_strGameUrl(std::move(gameUrl)) {}

CGameWndDlg::~CGameWndDlg() = default;

GtkWidget* CGameWndDlg::CreateToplevel() {
  // Not embedded yet: the main window embeds it when it hears WM_GAMEWND_ATTACHED.
  return gtk_plug_new(0);
}

bool CGameWndDlg::OnInitDialog() {
  // What the launcher's main window sends; nothing else from another program reaches the game.
  AcceptFromOtherProcesses({WM_GAMEWND_RELOAD, WM_GAMEWND_RESIZE, platform::WM_CLOSE});
  if (m_hWndFrame != 0) {
    if (!m_pView) m_pView = std::make_unique<CMyHtmlView>();
    PlaceChild(m_pView->widget(), 0, 0, 0, 0);
    gtk_widget_show(m_pView->widget());
    m_pView->Navigate(m_strGameUrl);
    gtk_widget_grab_focus(m_pView->widget());
    // Posted: a send would hold this thread, and with it the page's first steps, until the main
    // window has finished showing itself. The answer is not used.
    platform::PostMessage(m_hWndFrame, WM_GAMEWND_ATTACHED, static_cast<long>(handle()), 0);
  }
  return true;
}

long CGameWndDlg::OnMessage(unsigned message, long, long) {
  if (message == WM_GAMEWND_RELOAD) {
    if (m_pView) m_pView->Navigate(m_strGameUrl);
  } else if (message == WM_GAMEWND_RESIZE) {
    // The embedding socket gives this window its place (below the strip, or everything when
    // asked to fill); what is left here is to be shown.
    if (m_hWndFrame != 0 && !IsVisible()) Show();
  }
  return 0;
}

void CGameWndDlg::OnLayoutSettled(int width, int height) {
  if (m_pView) PlaceChild(m_pView->widget(), 0, 0, width, height);
}

bool CGameWndDlg::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval == GDK_KEY_F5) {
    // Back to the start address, not to wherever the player has gone since.
    if (m_pView) m_pView->Navigate(m_strGameUrl);
    return true;
  }
  // Enter, Escape and the rest go to the page.
  return false;
}

void CGameWndDlg::OnClose() {
  m_pView.reset();
  m_bCloseRequested = true;
  if (gtk_main_level() > 0) gtk_main_quit();
}
