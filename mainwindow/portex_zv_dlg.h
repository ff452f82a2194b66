#pragma once
// The launcher's main window: borderless, with its own 30-pixel title strip (logo, server name,
// nine skinned buttons) and, below it, the game page of the game host process embedded in a
// socket. Its initialisation runs the login first; the window shows only after a successful
// login, maximised to the work area. Ending it ends the launcher.
//
//   CPortex_ZVDlg dialog;
//   dialog.DoModal();

#include <array>
#include <cstdint>
#include <gtk/gtk.h>
#include <memory>
#include <string>

#include "mainwindow/menban_dlg.h"
#include "mainwindow/tray_icon.h"
#include "mainwindow/tray_menu.h"
#include "mainwindow/window_modes.h"
#include "platform/global_hotkeys.h"
#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/touch_button.h"

// The accelerator's command (the tray menu's are in tray_menu.h).
inline constexpr int ID_ACCEL_F5 = 32778;

// One-shot re-fit to the work area after the window comes back from the minimised state.
inline constexpr unsigned IDT_REFIT = 102;

// The hotkeys and the settings that name their keys.
inline constexpr int kBossKeyHotKey = 2;
inline constexpr int kFullScreenHotKey = 3;

class CPortex_ZVDlg : public platform::Dialog {
 public:
  CPortex_ZVDlg();
  ~CPortex_ZVDlg() override;

  // Window modes and the title bar.
  void LayoutTitleButtons();
  void ShowTitleButtons(bool show);
  void FitToWorkArea();
  void ResizeGameWindow(bool fill);
  void MaximizeToWorkArea();
  void RestoreNormal();
  void Minimize();
  // The button also clears the minimised-by-button flag; the hotkey leaves it.
  void EnterFullScreen(bool fromButton);
  // The cancel command also repaints the strip.
  void LeaveFullScreen(bool fromCancel);
  // Shows what a change of mode asks for: placement, buttons, the game window's place, repaint.
  void ApplyModeChange(const WindowModes::Change& change);

  // Hotkeys from the settings file; registered once, at the end of the initialisation.
  void SetupHotKeys();
  void OnHotKey(int id);
  // The boss key's hide: hidden when a way back exists at this moment (the tray shows the icon, or
  // the boss hotkey is grabbed), otherwise minimised, so the taskbar still brings the window back.
  void HideForBossKey();

  void ApplySkin();
  void OnCloseRequest();
  void OnSelectServer();
  // Reloads the game page, or starts a new game host when the last one has ended.
  void OnRefreshGame();
  // Cleans the browser cache behind the overlay; returns at once.
  void OnCleanCache();

 protected:
  bool OnInitDialog() override;
  void OnPaint(cairo_t* cr) override;
  void OnCommand(int id) override;
  long OnMessage(unsigned message, long wParam, long lParam) override;
  void OnTimer(unsigned id) override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnBackgroundPress(const GdkEventButton& press) override;
  // Enter and Escape never end the main window; the cancel command only leaves fullscreen.
  void OnOK() override {}
  void OnCancel() override;
  // The system close (window manager, WM_CLOSE): the exit prompt, then the cancel command.
  void OnClose() override;

 private:
  static gboolean WindowStateChanged(GtkWidget* window, GdkEventWindowState* event, CPortex_ZVDlg* self);
  static gboolean Shown(GtkWidget* window, GdkEvent* event, CPortex_ZVDlg* self);
  static gboolean KeepSocket(GtkWidget* socket, CPortex_ZVDlg* self);

  void CreateTitleButtons();
  void LoadTitleStrip();
  void DrawTitleStrip(cairo_t* cr);
  void EmbedGameWindow(platform::WindowHandle gameWindow);
  // The game host's window left the socket while the launcher goes on: the process has ended.
  void OnGameHostGone();
  void RestartGameHost();
  void DrawGameHostGone(cairo_t* cr);
  bool GameHasFocus() const;
  void ShowRestoreButton(bool restore);
  struct TitleButton {
    CTouchButton* button;
    int id;
  };
  // From the lowest to the topmost: a widget made later lies above one made earlier.
  std::array<TitleButton, 9> TitleButtons();
  void RestackTitleButtons();
  void InvalidateTitleStrip();
  void InvalidateNormalTitleStrip();

  // The window's size and place as the program decides it: windows move and resize
  // asynchronously on X, so layout never waits for the server's answer.
  void PlaceWindow(const GdkRectangle& place);

  CTouchButton m_btnClose;
  CTouchButton m_btnMaximize;
  CTouchButton m_btnRestore;
  CTouchButton m_btnMinimize;
  CTouchButton m_btnSelectServer;
  CTouchButton m_btnBossKey;
  CTouchButton m_btnFullScreen;
  CTouchButton m_btnRefresh;
  CTouchButton m_btnCleanCache;

  WindowModes m_modes;
  CTrayIcon m_trayIcon;
  std::unique_ptr<CMenbanDlg> m_pMenban;  // made hidden at initialisation
  platform::WindowHandle m_hGameWnd = 0;
  bool m_bGameHostGone = false;  // the game area shows the notice until 刷新 or F5
  std::string m_strGameUrl;
  std::string m_strServerName;
  platform::SurfacePtr m_imgTitleLeft;    // 203: left end with the logo
  platform::SurfacePtr m_imgTitleMiddle;  // 172: tiled
  platform::SurfacePtr m_imgTitleRight;   // 206: right end

  GtkWidget* m_pGameSocket = nullptr;  // XEmbed socket holding the game host's window
  std::unique_ptr<platform::GlobalHotkeys> m_pHotKeys;
  bool m_bEnding = false;
  GdkRectangle m_rcWindow{0, 0, 0, 0};  // where the window was last put (or resized to)
};
