#pragma once
// The launcher's main window: borderless, with its own title strip (TitleStrip) and, below it, the
// game area where the game host's window shows (GameArea); its modes are kept by WindowModes, its
// ways in from the desktop (tray icon, hotkeys) by TrayAndHotkeys. It shows maximised to the work
// area; ending it ends the launcher.
//
//   MainWindow window(gameUrl, gameHost);
//   window.RunModal();

#include <memory>
#include <string>

#include "mainwindow/busy_overlay.h"
#include "mainwindow/game_area.h"
#include "mainwindow/title_strip.h"
#include "mainwindow/tray_and_hotkeys.h"
#include "mainwindow/window_modes.h"
#include "platform/window/dialog.h"
#include "platform/window/timer.h"
#include "platform/window/ui_thread.h"

class MainWindow : public platform::Dialog {
 public:
  // For the game at the address the login gave, exactly as its browser reported it, which
  // `gameHost` shows.
  MainWindow(std::string gameUrl, GameHostProcess& gameHost);
  ~MainWindow() override;

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  // Presses above the game land on the strip.
  void OnBackgroundPress(const GdkEventButton& press) override { strip_.Press(press, modes_.dragsWithStrip()); }
  // The window manager's close: the exit question; when the player stays, fullscreen is left.
  void OnCloseAsked() override;

 private:
  static gboolean WindowStateChanged(GtkWidget* window, GdkEventWindowState* event, MainWindow* self);
  static gboolean Shown(GtkWidget* window, GdkEvent* event, MainWindow* self);

  // The modes (main_window_modes.cpp).
  void MaximizeToWorkArea();
  void RestoreNormal();
  void Minimize();
  // The button also clears the minimised-by-button flag; the hotkey leaves it.
  void EnterFullScreen(bool fromButton);
  // The window manager's close also repaints the strip.
  void LeaveFullScreen(bool fromClose);
  // Shows what a change of mode asks for: placement, buttons, the game's place, repaint.
  void ApplyModeChange(const WindowModes::Change& change);
  void FitToWorkArea();
  void OnBossKey();
  void OnFullScreenKey();
  // The game page's own fullscreen is the window's.
  void OnPageFullScreen(bool entered);
  // The boss key's hide: hidden when a way back exists at this moment (the tray shows the icon, or
  // the boss hotkey is held), otherwise minimised, so the taskbar still brings the window back.
  void HideForBossKey();
  // The window's size and place as the program decides it: windows move and resize
  // asynchronously on X, so layout never waits for the server's answer.
  void PlaceWindow(const GdkRectangle& place);

  // What the buttons and the tray menu ask for.
  void AskToExit();
  void SelectServer();
  // Cleans the browser cache behind the overlay; returns at once.
  void CleanCache();

  std::string gameUrl_;
  WindowModes modes_;
  TitleStrip strip_{*this, [this] { ApplyModeChange(modes_.DoubleClickStrip()); }};
  GameArea gameArea_;
  TrayAndHotkeys shortcuts_{*this, {.trayMenu = {.showHide = [this] { ToggleWindowShown(*this); },
                                                 .cleanCache = [this] { CleanCache(); },
                                                 .exit = [this] { AskToExit(); }},
                                    .bossKey = [this] { OnBossKey(); },
                                    .fullScreenKey = [this] { OnFullScreenKey(); }}};
  std::unique_ptr<BusyOverlay> overlay_;  // made hidden with the window
  platform::UiCallback cacheCleaned_{[this] { overlay_->HideOverlay(); }};
  // One-shot re-fit to the work area after the window comes back from the minimised state.
  platform::Timer refit_{[this] {
    refit_.Stop();
    FitToWorkArea();
  }};
  bool ending_ = false;
  GdkRectangle placement_{0, 0, 0, 0};  // where the window was last put (or resized to)
};
