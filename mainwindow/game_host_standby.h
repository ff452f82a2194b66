#pragma once
// The game host started ahead. While the login shows, a game host process brings up its toolkit
// and its browser engine, the engine's web process included, looks up the platform's address and
// waits, with no window, no request to the platform and no CPU, for what only the end of the login
// gives: the main window and the game address. They reach it over a channel private to the two
// processes; when the launcher ends, however it ends, the standby reads the end of the channel and
// ends too. Every game host the launcher starts is started so: one started anew (刷新 after its
// end, a standby gone) is handed its whole hand-over at once, so no game address is ever on a
// command line, which every local user can read. Used on the user-interface thread only, but for
// StartGameHostWithGame.
//
//   StartGameHostStandby();             // as the launcher starts: the program loads
//   LetGameHostStandbyBegin();          // the login page has started: toolkit and engine come up
//   ...                                 // the login
//   HandGameAddressToStandby(url);      // the standby loads the game at once
//   HandGameToStandby(frame, ...)       // and shows it in the main window
//   ...
//   StartGameHostWithGame(frame, url);  // a game host started anew

#include <functional>
#include <string>

#include "platform/process.h"
#include "platform/window/window_message.h"

void StartGameHostStandby();

// The standby may bring up its toolkit and engine now.
void LetGameHostStandbyBegin();

// The login has ended: the standby starts loading the game while the main window is built. Once.
void HandGameAddressToStandby(const std::string& gameUrl);

// Hands the standby the main window to show the game in. Its process id, or 0 when no live standby
// took the game address before (none was started, it has ended, or it took a game before): the
// caller then starts a game host anew. Should the standby end before its window has announced
// itself, `startInstead` runs.
platform::ProcessId HandGameToStandby(platform::WindowHandle frameWindow, std::function<void()> startInstead);

// The standby's window has announced itself: its end is now the main window's to notice.
void ForgetGameHostStandby();

// A game host started as the standby is and handed at once the word to begin, the game address
// and the main window. Its process id; 0 when it could not be started or had already ended. Any
// thread.
platform::ProcessId StartGameHostWithGame(platform::WindowHandle frameWindow, const std::string& gameUrl);
