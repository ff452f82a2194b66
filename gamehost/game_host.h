#pragma once

#include <cstdint>
#include <string>

// The game-host role: shows the game page in a window inside the launcher's main window
// `frameWindow`. True when the window exists and the process runs a message loop for it.
bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl);
