#pragma once
// The main window's ways in from the rest of the desktop: its icon in the system tray, with the
// tray menu, and the two system-wide hotkeys the settings file names: "screentoggle", the boss key
// that hides and shows the launcher, and "fullscreen", which switches fullscreen while the
// launcher is in front.
//
//   TrayAndHotkeys shortcuts_{*this, {.trayMenu = {...}, .bossKey = ..., .fullScreenKey = ...}};
//   shortcuts_.AddTrayIcon();
//   shortcuts_.RegisterHotkeys();
//   if (shortcuts_.HasWayBack()) Hide();

#include <functional>
#include <optional>

#include "mainwindow/tray_icon.h"
#include "mainwindow/tray_menu.h"
#include "platform/global_hotkeys.h"
#include "platform/window/dialog.h"

class TrayAndHotkeys {
 public:
  struct Actions {
    TrayMenuActions trayMenu;
    std::function<void()> bossKey;
    std::function<void()> fullScreenKey;  // only while the window is in front
  };

  TrayAndHotkeys(platform::Dialog& window, Actions actions);

  // The icon with the window's title as its tooltip; a left press on it shows the window in front.
  void AddTrayIcon();
  // Only once added.
  void RemoveTrayIcon();
  // Grabs the keys the settings name, read now. A missing or empty setting leaves its key free,
  // rather than the bare "0" key grabbed for the whole desktop; a key outside the key table takes
  // nothing.
  void RegisterHotkeys();

  // Whether a hidden window can be brought back at this moment: the tray shows the icon, or the
  // boss key is held and reaches the program wherever the player is.
  bool HasWayBack() const;

 private:
  platform::Dialog& window_;
  Actions actions_;
  TrayIcon trayIcon_;
  std::optional<platform::GlobalHotkey> bossKey_;
  std::optional<platform::GlobalHotkey> fullScreenKey_;
};
