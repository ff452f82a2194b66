#pragma once
// The messages between the main window and the game host's window (across the two processes).
//
//   WM_GAMEWND_ATTACHED  game window -> main window, sent; wParam: the game window's handle.
//                        The main window embeds that window and keeps its handle.
//   WM_GAMEWND_RELOAD    main window -> game window, posted: load the game address again.
//   WM_GAMEWND_RESIZE    main window -> game window, sent after every size or mode change;
//                        wParam 1: the game covers the whole client area (fullscreen),
//                        0: the client area below the title strip. The game window shows itself.
//   WM_CLOSE             main window -> game window, sent: end the game process.

#include "platform/window/window_message.h"

inline constexpr unsigned WM_GAMEWND_ATTACHED = platform::WM_USER + 2001;  // 3025
inline constexpr unsigned WM_GAMEWND_RELOAD = platform::WM_USER + 2002;    // 3026
inline constexpr unsigned WM_GAMEWND_RESIZE = platform::WM_USER + 2003;    // 3027
