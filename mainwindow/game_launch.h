#pragma once
// Starting the game host: a second process of this executable that shows the game page inside
// the main window. Started once per main window, never waited for; a start that fails leaves the
// main window without a game.

#include <string>
#include <string_view>

#include "platform/window/window_message.h"

// "\"<exe>\" -frameWnd=<frame> -gameurl=<address>", the address unchanged, cut to 1023
// characters.
std::string GameHostCommandLine(std::string_view executablePath, platform::WindowHandle frameWindow,
                                std::string_view gameUrl);

// Starts the game host for `frameWindow` from a thread of its own and returns at once.
void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl);
