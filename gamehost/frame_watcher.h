#pragma once
// The game host never outlives the launcher's main window: a thread asks the X server once a
// second whether that window still exists; when it is gone, the game window gets WM_CLOSE and,
// after a grace that lets the web session write out the game's data, the process ends with
// status 0, whether or not the close has finished.

#include "platform/window/window_message.h"

// Starts the watcher for `frameWindow` on its own thread (with its own X connection, so a busy
// or blocked user-interface thread cannot delay it).
void StartFrameWatcher(platform::WindowHandle frameWindow, platform::WindowHandle gameWindow);
