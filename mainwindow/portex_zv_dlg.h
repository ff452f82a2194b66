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

#include "mainwindow/busy_overlay.h"
#include "mainwindow/tray_icon.h"
#include "mainwindow/window_modes.h"
#include "platform/global_hotkeys.h"
#include "platform/window/dialog.h"
#include "platform/window/embedding.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/timer.h"
#include "platform/window/ui_thread.h"
#include "skin/skin_button.h"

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
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnBackgroundPress(const GdkEventButton& press) override;
  // The window manager's close: the exit prompt; when the player stays, fullscreen is left.
  void OnCloseAsked() override;

 private:
  static gboolean WindowStateChanged(GtkWidget* window, GdkEventWindowState* event, CPortex_ZVDlg* self);
  static gboolean Shown(GtkWidget* window, GdkEvent* event, CPortex_ZVDlg* self);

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
    SkinButton* button;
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

  SkinButton m_btnClose;
  SkinButton m_btnMaximize;
  SkinButton m_btnRestore;
  SkinButton m_btnMinimize;
  SkinButton m_btnSelectServer;
  SkinButton m_btnBossKey;
  SkinButton m_btnFullScreen;
  SkinButton m_btnRefresh;
  SkinButton m_btnCleanCache;

  WindowModes m_modes;
  TrayIcon m_trayIcon{*this, {.showHide = [this] { ToggleWindowShown(*this); },
                              .cleanCache = [this] { OnCleanCache(); },
                              .exit = [this] { OnCloseRequest(); }}};
  std::unique_ptr<BusyOverlay> m_pMenban;  // made hidden at initialisation
  platform::UiCallback m_cacheCleaned{[this] { m_pMenban->HideOverlay(); }};
  // One-shot re-fit to the work area after the window comes back from the minimised state.
  platform::Timer m_refitTimer{[this] {
    m_refitTimer.Stop();
    FitToWorkArea();
  }};
  platform::WindowHandle m_hGameWnd = 0;
  bool m_bGameHostGone = false;  // the game area shows the notice until 刷新 or F5
  std::string m_strGameUrl;
  std::string m_strServerName;
  platform::SurfacePtr m_imgTitleLeft;    // 203: left end with the logo
  platform::SurfacePtr m_imgTitleMiddle;  // 172: tiled
  platform::SurfacePtr m_imgTitleRight;   // 206: right end

  std::unique_ptr<platform::EmbeddingSocket> m_pGameSocket;  // holds the game host's window
  std::unique_ptr<platform::GlobalHotkeys> m_pHotKeys;
  bool m_bEnding = false;
  GdkRectangle m_rcWindow{0, 0, 0, 0};  // where the window was last put (or resized to)
};
