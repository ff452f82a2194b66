#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game-host role: shows the game page in a window inside the launcher's main window
// `frameWindow`. True when the window exists and the process runs a message loop for it, which
// ends when the game window is closed. Should the main window go and the close not finish in
// time, `endAtOnce` runs on another thread (frame_watcher.h).
bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl, std::function<void()> endAtOnce);

// The standby game host waits for the launcher's word to begin before anything is brought up;
// false when the launcher has ended instead.
bool WaitForTheLaunchersWordToBegin();

// The standby game host the launcher starts ahead: brings up the browser engine and its web
// process, then waits, without a window, for the launcher to hand it the game address on its
// standard input, which it loads at once, and then the main window; `announce` hears both once
// the game loads and the main window is known, then the game host shows as above. Every game host
// the launcher starts is one of these; one started anew finds the whole hand-over waiting.
// Should the launcher end first, `endAtOnce` runs on another thread. True: the process runs a
// message loop.
bool StartStandbyGameHost(std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce,
                          std::function<void()> endAtOnce);
