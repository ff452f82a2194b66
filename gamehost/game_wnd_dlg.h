#pragma once
// The game host's only window: an XEmbed plug that the launcher's main window embeds below its
// title strip (or over its whole client area in fullscreen), holding the game's browser view.
// It announces itself to the main window with WM_GAMEWND_ATTACHED, reloads the start address on
// WM_GAMEWND_RELOAD and F5, and ends the game host on WM_CLOSE.
//
//   CGameWndDlg window(frameWindow, gameUrl);
//   window.Create();
//   window.Show();
//   gtk_main();

#include <memory>
#include <string>

#include "gamehost/my_html_view.h"
#include "platform/window/dialog.h"

class CGameWndDlg : public platform::Dialog {
 public:
  // `view`: one made ahead, so its web process is already running; made here when none is given.
  CGameWndDlg(platform::WindowHandle frameWindow, std::string gameUrl, std::unique_ptr<CMyHtmlView> view = nullptr);
  ~CGameWndDlg() override;

  // WM_CLOSE came before the main loop ran: there is nothing left to run it for.
  bool closeRequested() const { return m_bCloseRequested; }

 protected:
  GtkWidget* CreateToplevel() override;
  bool OnInitDialog() override;
  long OnMessage(unsigned message, long wParam, long lParam) override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnOK() override {}
  void OnCancel() override {}
  void OnClose() override;

 private:
  std::unique_ptr<CMyHtmlView> m_pView;
  platform::WindowHandle m_hWndFrame;
  std::string m_strGameUrl;  // the start address, kept for reloads
  bool m_bCloseRequested = false;
};
