#pragma once
// The game host never outlives the launcher's main window: a thread asks the X server once a
// second whether that window still exists; when it is gone, the game window is asked to close
// and, after a grace that lets the web session write out the game's data, the process is to end
// at once, whether or not the close has finished. A standby game host, which has no main window
// yet, never outlives the launcher itself: it is to end when the launcher's channel ends.
//
// Ending the process is the roles' dispatch's: it gives the watch `endAtOnce`, which the watch
// calls on its own thread and which must not return.

#include <cstdint>
#include <functional>
#include <string>

#include "base/game_hand_over.h"
#include "platform/window/window_message.h"

// Starts the watcher for `frameWindow` on its own thread (with its own X connection, so a busy
// or blocked user-interface thread cannot delay it). `closeGame` is queued for the user-interface
// thread once the frame is gone.
void StartFrameWatcher(platform::WindowHandle frameWindow, std::function<void()> closeGame,
                       std::function<void()> endAtOnce);

// What the standby does with the launcher's hand-over, on the user-interface thread.
struct StandbyHandOver {
  std::function<void(const std::string& gameUrl)> gameAddress;      // the login has ended
  std::function<void(std::int32_t frameWindow)> frameWindow;         // the main window exists
};

// The standby's watch, before it knows the main window: waits on `channel` for the launcher's
// two records and queues each part of `take` with its record for the user-interface thread. The
// channel ending first (the launcher has ended) or carrying no main window calls `endAtOnce`:
// nothing has been shown that needs saving.
void WatchLauncherChannel(int channel, StandbyHandOver take, std::function<void()> endAtOnce);
