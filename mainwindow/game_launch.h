#pragma once
// Starting the game host: a second process of this executable that shows the game page inside
// the main window. Started once per main window, never waited for; a start that fails leaves the
// main window without a game. The game address reaches it over the channel the standby's does
// (game_host_standby.h), never on its command line.

#include <string>

#include "platform/window/window_message.h"

// Starts a game host anew for `frameWindow` from a thread of its own and returns at once.
void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl);

// Shows the game in `frameWindow`: the standby game host takes it when one is alive (see
// game_host_standby.h); otherwise, and when the standby ends before its window shows, the game
// launch thread starts a game host anew. Returns at once.
void LaunchGame(platform::WindowHandle frameWindow, const std::string& gameUrl);

// Whether `window` is the window to embed of the game host this process started last: only its
// announcement may be embedded. User-interface thread.
bool IsOwnGameHostWindow(platform::WindowHandle window);
