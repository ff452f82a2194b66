#pragma once
// What the main window and the game host's window say to each other across the two processes: the
// only numbered messages of the program, written here once, with a call for each on the sending
// side and their decoding into calls on the receiving side.
//
//   WM_GAMEWND_ATTACHED  game window -> main window, posted; wParam: the game window's handle.
//                        The main window embeds that window and keeps its handle.
//   WM_GAMEWND_RELOAD    main window -> game window, posted: load the game address again.
//   WM_GAMEWND_RESIZE    main window -> game window, sent after every size or mode change;
//                        wParam 1: the game covers the whole client area (fullscreen),
//                        0: the client area below the title strip. The game window shows itself.
//   WM_GAMEWND_CLEAR_CACHES  main window -> game window, sent: empty the caches of the game's
//                        browser engine (disk, memory, offline application; never cookies or saved
//                        data). Answers 1 once they are empty.
//   WM_GAMEWND_FULLSCREEN game window -> main window, posted; wParam 1: the page entered
//                        fullscreen, 0: it left it; lParam: the game window's handle. Taken only
//                        from the game window the main window embeds.
//   WM_CLOSE             main window -> game window, sent: end the game process.
//
//   AcceptAsGameWindow(*this, {.reload = ..., .fit = ..., .close = ...});  // the game host
//   ReloadGame(gameWindow);                                                 // the launcher

#include <functional>

#include "platform/window/dialog.h"
#include "platform/window/window_message.h"

inline constexpr unsigned WM_GAMEWND_ATTACHED = platform::WM_USER + 2001;  // 3025
inline constexpr unsigned WM_GAMEWND_RELOAD = platform::WM_USER + 2002;    // 3026
inline constexpr unsigned WM_GAMEWND_RESIZE = platform::WM_USER + 2003;    // 3027
inline constexpr unsigned WM_GAMEWND_CLEAR_CACHES = platform::WM_USER + 2004;  // 3028
inline constexpr unsigned WM_GAMEWND_FULLSCREEN = platform::WM_USER + 2005;    // 3029

// The launcher's side.
void ReloadGame(platform::WindowHandle gameWindow);
// Waits until the game window has taken it in. `fillWindow`: the game covers the whole client area.
void FitGame(platform::WindowHandle gameWindow, bool fillWindow);
// Waits until the game's engine has emptied its caches; false when no game window answered so.
bool ClearGameCaches(platform::WindowHandle gameWindow);
// Waits until the game window has taken it in, then a little more, so the game host has ended
// before the launcher goes on.
void CloseGame(platform::WindowHandle gameWindow);
void AcceptAsMainWindow(platform::Dialog& mainWindow,
                        std::function<void(platform::WindowHandle gameWindow)> announced);

// `changed`: the page of `gameWindow` entered (true) or left fullscreen; the receiver checks that
// window is the one it embeds.
void AcceptPageFullScreen(platform::Dialog& mainWindow,
                          std::function<void(platform::WindowHandle gameWindow, bool entered)> changed);

// The game host's side.
void AnnounceGameWindow(platform::WindowHandle mainWindow, platform::WindowHandle gameWindow);
void ReportPageFullScreen(platform::WindowHandle mainWindow, platform::WindowHandle gameWindow, bool entered);
struct GameWindowCalls {
  std::function<void()> reload;
  std::function<void(bool fillWindow)> fit;
  std::function<bool()> clearCaches;  // true once they are empty
  std::function<void()> close;
};
void AcceptAsGameWindow(platform::Dialog& gameWindow, GameWindowCalls calls);
