#pragma once
// The launcher role, the program's main road: install for the user, start the game host,
// log in (the update check runs on the login's first page), then show the game in the main window
// until the player leaves. Each step answers with a plain result; how the process then ends is the
// roles' dispatch's to decide (role_dispatch.h).

#include <string>

class GameHostProcess;

enum class LauncherEnd {
  kMainWindowClosed,  // the player left the game (or chose another server): the normal end
  kQuitAtLogin,       // the player quit on the login screen, maybe while the update check still runs
  kNewBuildStarted,   // the update check handed over: the new build replaces the installed file
};

// Which copy runs the launcher.
enum class LauncherCopy {
  kAnyCopy,             // installs itself for the user first
  kUnappliedNewBuild,   // the temporary update build, after it could not replace the installed
                        // program: it leaves the installation as it is
};

// `cookieLine`: a login another program handed over (app/sync_cookie_import.h), empty for none.
// `gameHost`: the launcher's game host, started here unless it runs already.
LauncherEnd RunLauncher(LauncherCopy copy, const std::string& cookieLine, GameHostProcess& gameHost);
