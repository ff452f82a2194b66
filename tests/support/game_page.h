#pragma once
// The simulator's game page as tests meet it: a logged-in session for it, its address, how often
// it was loaded, and where its banner link and service button are on the screen.

#include <gdk/gdk.h>
#include <string>

#include "tests/support/child_process.h"

namespace game_page {

// Puts a session cookie for the simulator into the shared web session's store on disk, as a
// login would, so a game host started afterwards is let in.
void LogInToSimulator(const std::string& simulatorBase);

// The address the simulator's login ends in, server "S1".
std::string GameAddress(const std::string& simulatorBase);

// How many times the game page was requested, from the simulator's log.
int CountGamePageLoads(const std::string& simulatorLog);
// How long a test waits for the game page to be loaded again (刷新, F5): as long as for its first
// load after the login. The sanitizer build on a busy machine can take most of it.
inline constexpr int kReloadWaitMs = 60000;

struct Layout {
  bool found = false;
  GdkPoint bannerImage{0, 0};    // middle of the image inside the banner link
  GdkPoint serviceButton{0, 0};  // middle of the button that opens a pop-up
};

// Looks for the page's top bar inside `area` of the screen, waiting for it to be painted.
Layout Locate(const GdkRectangle& area, int timeoutMs = 60000);

}  // namespace game_page
