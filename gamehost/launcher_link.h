#pragma once
// The game host's end of its link to the launcher (base/game_link.h): the launcher's messages are
// read on a thread of their own, so a busy user-interface thread cannot delay noticing the
// launcher's end, and each is handed to the user-interface thread. The game host never outlives
// the launcher: when the link ends (the launcher has ended, however it ended) or carries what is no
// message, the game is asked to close and, after a grace that lets the web session write out the
// game's data, the process is to end at once, whether or not the close has finished.
//
// Ending the process is the roles' dispatch's: it gives the link `endAtOnce`, which the link's
// thread calls and which must not return.

#include <functional>

#include "base/game_link.h"

// Waits for the launcher's first message, which must be Begin: nothing is brought up before it.
// False when the link ended or said anything else.
bool WaitForTheLaunchersWordToBegin(int link);

// From now on, `take` runs on the user-interface thread with each message (but the answers to
// AskToNavigate, which go to the one asking); then `closeGame`, once the link has ended.
void ReadLauncherLink(int link, std::function<void(const ToGameHost& message)> take, std::function<void()> closeGame,
                      std::function<void()> endAtOnce);

// Any thread; nothing happens when the launcher has ended.
void SendToLauncher(const ToLauncher& message);

// Asks the launcher whether the login page may go to `address`, and waits for its answer, at most
// a few seconds: true to let it. No answer (the launcher has ended, or is stuck) lets nothing go.
bool AskToNavigate(const std::string& address);
