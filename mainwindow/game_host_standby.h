#pragma once
// The game host started ahead. While the login shows, a game host process brings up its toolkit
// and its browser engine, the engine's web process included, and waits, with no window, no network
// request and no CPU, for what only the end of the login gives: the main window and the game
// address. They reach it over a channel private to the two processes; when the launcher ends,
// however it ends, the standby reads the end of the channel and ends too. Used on the
// user-interface thread only.
//
//   StartGameHostStandby();             // as the launcher starts
//   ...                                 // the login
//   HandGameToStandby(frame, url, ...)  // the standby loads the game at once

#include <functional>
#include <string>

#include "platform/process.h"
#include "platform/window/window_message.h"

void StartGameHostStandby();

// Hands the game to the standby. Its process id, or 0 when no live standby took the game (none
// was started, it has ended, or it took a game before): the caller then starts the game host by
// its command line. Should the standby end before its window has announced itself,
// `startInstead` runs.
platform::ProcessId HandGameToStandby(platform::WindowHandle frameWindow, const std::string& gameUrl,
                                      std::function<void()> startInstead);

// The standby's window has announced itself: its end is now the main window's to notice.
void ForgetGameHostStandby();
