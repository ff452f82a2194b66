#pragma once
// A game host started by its command line never outlives the main window it was given: a thread
// asks the X server once a second whether that window still exists; when it is gone, the game
// window is asked to close and, after a grace that lets the web session write out the game's data,
// the process is to end at once, whether or not the close has finished. (The launcher's own game
// host hears the launcher's end on their link instead: gamehost/launcher_link.h.)
//
// Ending the process is the roles' dispatch's: it gives the watch `endAtOnce`, which the watch
// calls on its own thread and which must not return.

#include <functional>

#include "platform/window/window_message.h"

// Starts the watcher for `frameWindow` on its own thread (with its own X connection, so a busy
// or blocked user-interface thread cannot delay it). `closeGame` is queued for the user-interface
// thread once the frame is gone.
void StartFrameWatcher(platform::WindowHandle frameWindow, std::function<void()> closeGame,
                       std::function<void()> endAtOnce);

// What every watch does once the game host's peer is gone, on the watch's own thread: queues
// `closeGame` for the user-interface thread, waits the grace, then calls `endAtOnce`.
[[noreturn]] void CloseGameThenEnd(const std::function<void()>& closeGame, const std::function<void()>& endAtOnce);
