#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The game-host role started by its command line: shows the game page in a window inside the main
// window `frameWindow`, speaking to it in window messages (base/game_window_messages.h). True when
// the window exists and the process runs a message loop for it, which ends when the game window is
// closed. Should the main window go and the close not finish in time, `endAtOnce` runs on another
// thread (frame_watcher.h).
bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl, std::function<void()> endAtOnce);

// The launcher's game host, once the launcher's word to begin has come on `link`
// (gamehost/launcher_link.h): brings up the browser engine and its web process, then waits,
// without a window, for the launcher's messages: the game address, which it loads at once, then
// the main window; `announce` hears both once the game loads and the main window is known, and
// the game window then shows as above, announced on the link. Should the launcher end,
// `endAtOnce` runs on another thread. True: the process runs a message loop.
bool StartLinkedGameHost(int link, std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce,
                         std::function<void()> endAtOnce);
