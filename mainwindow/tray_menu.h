#pragma once
// What the tray icon asks of the main window: its clicks (WM_TRAYICON) and the tray menu with its
// three commands. The menu's commands arrive at the window as WM_COMMAND, posted once the menu has
// closed, so a question that a command asks never opens under a menu still on the screen.
//
//   case WM_TRAYICON: return OnTrayIconNotify(*this, lParam);
//   case ID_TRAY_SHOWHIDE: ToggleWindowShown(*this); break;

#include "platform/window/dialog.h"

inline constexpr int ID_TRAY_SHOWHIDE = 32775;    // "隐藏/显示(F10)"
inline constexpr int ID_TRAY_CLEANCACHE = 32776;  // "清理缓存"
inline constexpr int ID_TRAY_EXIT = 32777;        // "退出"

// A left press on the icon shows `window` and brings it to the front; a right release opens the
// tray menu. Other mouse messages do nothing. Answers 0.
long OnTrayIconNotify(platform::Dialog& window, long mouseMessage);

// The tray menu with its top-left corner 130 pixels left of the pointer (GTK keeps it inside the
// work area, so under a panel at the top it opens just below the panel); the chosen command goes
// to `window`.
void ShowTrayMenu(platform::Dialog& window);

// Hides `window` when it is visible, else shows it where and as large as it was.
void ToggleWindowShown(platform::Dialog& window);
