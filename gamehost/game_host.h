#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game-host role: shows the game page in a window inside the launcher's main window
// `frameWindow`. True when the window exists and the process runs a message loop for it.
bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl);

// The standby game host the launcher starts ahead: brings up the browser engine and its web
// process, then waits, without a window, for the launcher to hand it the main window and the game
// address on its standard input; `announce` hears them first, then the game host starts as above.
// Ends with the launcher. True: the process runs a message loop.
bool StartStandbyGameHost(std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce);
