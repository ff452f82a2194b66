#pragma once
// What the tray icon does for the main window: a left press brings the window to the front, a right
// release opens the tray menu with its three items. The chosen item's action runs once the menu has
// closed, so a question that an action asks never opens under a menu still on the screen.
//
//   ShowTrayMenu(window, {.showHide = ..., .cleanCache = ..., .exit = ...});

#include <functional>

#include "platform/window/dialog.h"

// The actions of the tray menu's items, run on the user-interface thread.
struct TrayMenuActions {
  std::function<void()> showHide;    // "隐藏/显示(F10)"
  std::function<void()> cleanCache;  // "清理缓存"
  std::function<void()> exit;        // "退出"
};

// Shows `window` and brings it to the front.
void ShowInFront(platform::Dialog& window);

// The tray menu with its top-left corner 130 pixels left of the pointer (GTK keeps it inside the
// work area, so under a panel at the top it opens just below the panel), `window` in front.
void ShowTrayMenu(platform::Dialog& window, const TrayMenuActions& actions);

// Hides `window` when it is visible, else shows it where and as large as it was.
void ToggleWindowShown(platform::Dialog& window);
