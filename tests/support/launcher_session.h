#pragma once
// A player's session with the real launcher against the platform simulator, in a private X
// server: a copy of the build in ~/Downloads pointed at the simulator, started, and logged in.

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <sys/types.h>
#include <vector>

#include "mainwindow/title_buttons.h"
#include "tests/support/child_process.h"
#include "tests/support/simulator.h"

// A desktop panel along the top edge keeps the rest of the 1600 x 900 screen free.
inline constexpr GdkRectangle kJourneyWorkArea{0, 40, 1600, 860};
// On a skinned message box: where its two answers are.
inline constexpr GdkPoint kPromptOk{45 + 41, 64 + 17};
inline constexpr GdkPoint kPromptCancel{137 + 41, 64 + 17};

// Whether a process has ended (an orphan of ours is reaped on the way).
bool ProcessGone(pid_t pid);
// The engine's web process that the game host `host` started (the last found), 0 for none.
pid_t EngineWebProcessOf(pid_t host);
// Running processes whose command line contains `text`; only children of `parent` when given.
std::vector<pid_t> ProcessesWith(const std::string& text, pid_t parent = 0);

class LauncherSession : public ::testing::Test {
 protected:
  // `simulatorSwitches`: what the simulator plays (demo/README.md). At window scale `scale`
  // (GDK_SCALE for the launcher) on a screen `scale` times as large: every screen figure below is
  // in device pixels, the places of the program's layout multiplied by it.
  explicit LauncherSession(const std::vector<std::string>& simulatorSwitches = {}, int scale = 1)
      : scale_(scale), simulator_(simulatorSwitches) {}

  // The X server with the work area published; orphans of the launcher come to this process.
  void PrepareDesktop();
  // Copies the build into ~/Downloads, points the copy at the platform (the simulator unless
  // another address is given) and starts it.
  void StartLauncher(const std::string& platformBase = "");
  // The same two steps apart: a copy of the build at `path` pointed at the platform, and the
  // start of the program at `path` as the player starts it.
  void CopyBuildTo(const std::string& path, const std::string& platformBase = "");
  // `argv` other than the path alone: a start through another program, such as one that takes
  // another user's identity first.
  void StartProgram(const std::string& path, std::vector<std::string> argv = {});
  // Waits for the login panel with the simulator's page in it; false when it did not come.
  bool WaitForLoginScreen();
  // Logs in as a player would and waits for the main window over the work area, showing the game
  // (or, when not `showsGamePage`, whatever the simulator serves at the game address).
  // Also for a launcher restarted by the first one (it shares the first one's output).
  void LogIn(bool showsGamePage = true);
  // The first half of it: the account and password typed into the login page and sent.
  void SubmitLogin();
  // The main windows the launcher's game hosts were given so far, in order.
  std::vector<unsigned long> MainWindowsGiven() const;
  // Waits until the game page has been requested `count` times in all, as long as a reload may
  // take; false when it was not.
  bool WaitForGamePageLoads(int count) const;
  // The game address last requested of the simulator, as its log shows it: what a game host
  // loaded (their traces leave out the query).
  std::string LoadedGameAddress() const;
  // The game host's window shows only once the main window has taken it in: from then on its end
  // is the main window's to notice (before, the launcher quietly starts another game host).
  static bool ShowsItsWindow(pid_t host);
  // Whether the game area shows that its game host has ended (its dark ground).
  bool GameHostGoneShows() const;
  // The launcher's game host processes: the standby (whether or not it has its game yet) and any
  // started anew, each started as the standby is.
  std::vector<pid_t> GameHosts() const;
  // Where the simulator's login leads, for the form's first server.
  std::string LoginGameAddress() const;
  // The process group of the launcher holds everything it started.
  void KillLauncher();

  // Clicks an answer on the message box with that title.
  void AnswerPrompt(const std::string& title, GdkPoint answer);
  // Clicks a title-bar button of the main window, then moves the pointer off the buttons (the
  // pointer over a button shows its hover picture).
  void ClickButton(TitleButton button);
  void MovePointerAway();

  // Where the copy lives.
  std::string LauncherCopy() const;
  // The work area, on the screen.
  GdkRectangle WorkArea() const;
  // The area below the title strip, on the screen.
  GdkRectangle GameArea() const;
  // A point of the main window's layout, on the screen.
  GdkPoint OnMainWindow(int x, int y) const;
  // A point of the login panel's layout, on the screen.
  GdkPoint OnPanel(int x, int y) const;

  const int scale_;

  testing_support::Simulator simulator_;
  std::unique_ptr<testing_support::ChildProcess> launcher_;
  GdkPoint panel_{};
  unsigned long mainWindow_ = 0;
};
