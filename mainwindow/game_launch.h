#pragma once
// Starting the game host: a second process of this executable that shows the game page inside
// the main window. Started once per main window, never waited for; a start that fails leaves the
// main window without a game.

#include <string>
#include <string_view>

#include "platform/window/window_message.h"

// "\"<exe>\" -frameWnd=<frame> -gameurl=<address>". The address runs to the end of the line and
// is the one the browser reported, with just enough percent-encoding that it cannot select
// another role: see GameHostAddress().
std::string GameHostCommandLine(std::string_view executablePath, platform::WindowHandle frameWindow,
                                std::string_view gameUrl);

// The game address as the game host's command line carries it: the same address for the browser,
// but the "-" of a trailing "-u" (the uninstall question) or "-standbyHost" (the standby), and of
// every "-spCookie=" (the cookie import, which would also cut the address) written as "%2D". Any
// other address is unchanged.
std::string GameHostAddress(std::string_view gameUrl);

// Starts the game host for `frameWindow` from a thread of its own and returns at once. The host
// runs the launcher's own image, also after the file at its path was replaced.
void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl);

// Shows the game in `frameWindow`: the standby game host takes it when one is alive (see
// game_host_standby.h); otherwise, and when the standby ends before its window shows, the game
// launch thread starts a game host by its command line. Returns at once.
void LaunchGame(platform::WindowHandle frameWindow, const std::string& gameUrl);

// Whether `window` is the window to embed of the game host this process started last: only its
// announcement may be embedded. User-interface thread.
bool IsOwnGameHostWindow(platform::WindowHandle window);
