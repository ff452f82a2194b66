// The game host with the real launcher, the simulator and an X server: started with the launcher,
// it runs the program's one engine, which shows the login page and, when the login ends, the game
// in the login page's web process; a game host gone during the login is replaced and the login
// goes on; it ends with the launcher.
#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using namespace testing_support;

namespace {

class GameHostStandby : public LauncherSession {
 protected:
  void SetUp() override {
    PrepareDesktop();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  }

  void TearDown() override {
    KillLauncher();
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  // The game host, once its web process runs; 0 when it did not come.
  pid_t ReadyHost() {
    pid_t host = 0;
    gui_test::PumpUntil(
        [&] {
          const auto found = ProcessesWith("-standbyHost", launcher_->pid());
          host = found.size() == 1 && EngineWebProcessOf(found.front()) != 0 ? found.front() : 0;
          return host != 0;
        },
        60000);
    return host;
  }

};

TEST_F(GameHostStandby, ShowsTheLoginAndThenTheGameInTheProgramsOneEngine) {
  const pid_t host = ReadyHost();
  ASSERT_NE(host, 0) << launcher_->Stderr();
  const pid_t webProcess = EngineWebProcessOf(host);
  // The launcher runs no engine of its own.
  EXPECT_EQ(ProcessesWith("WebKit", launcher_->pid()), std::vector<pid_t>{});
  EXPECT_NE(launcher_->Stderr().find("veltrisk: role=game-host frameWnd=0 gameurl=\n"), std::string::npos);
  // Nothing of the game before the login: its one window on screen is the login page's, and the
  // game page was never asked for.
  std::string windows;
  RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(host)}, &windows);
  EXPECT_EQ(std::count(windows.begin(), windows.end(), '\n'), 1) << windows;
  EXPECT_EQ(simulator_.Log().find("/play_gamecode/"), std::string::npos) << simulator_.Log();

  LogIn();
  EXPECT_EQ(GameHosts(), std::vector<pid_t>{host});
  // Its trace shows where the game is, without the query.
  EXPECT_NE(launcher_->Stderr().find("veltrisk: role=game-host frameWnd=" + std::to_string(mainWindow_) +
                                     " gameurl=" + simulator_.base() + "/play_gamecode/veltris/\n"),
            std::string::npos)
      << launcher_->Stderr();
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
  // The game took over the login page's web process.
  EXPECT_EQ(EngineWebProcessOf(host), webProcess);
  EXPECT_EQ(ProcessesWith("WebKit", launcher_->pid()), std::vector<pid_t>{});
}

// The game host started in its place shows the login page again and is handed the game as the
// first one would have been: the address is on no command line.
TEST_F(GameHostStandby, OneGoneDuringTheLoginIsReplacedAndTheLoginGoesOn) {
  const pid_t first = ReadyHost();
  ASSERT_NE(first, 0) << launcher_->Stderr();
  kill(first, SIGKILL);
  ASSERT_TRUE(gui_test::PumpUntil([&] { return ProcessGone(first); }));
  const pid_t second = ReadyHost();
  ASSERT_NE(second, 0) << launcher_->Stderr();
  EXPECT_NE(second, first);
  // The player logs in once the page shows again.
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();

  LogIn();
  EXPECT_EQ(GameHosts(), std::vector<pid_t>{second});
  const std::string standbyLine = "\"" + LauncherCopy() + "\"" + '\0' + "-standbyHost" + '\0';
  EXPECT_EQ(ReadFile("/proc/" + std::to_string(second) + "/cmdline"), standbyLine);
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress()) << launcher_->Stderr() << simulator_.Log();
}

// A game host that keeps ending leaves no login page to show: the player is told why, and the
// launcher ends cleanly.
TEST_F(GameHostStandby, OneThatEndsAgainWithinAMinuteEndsTheLoginWithItsReason) {
  for (int round = 0; round < 2; ++round) {
    const pid_t host = ReadyHost();
    ASSERT_NE(host, 0) << launcher_->Stderr();
    kill(host, SIGKILL);
    ASSERT_TRUE(gui_test::PumpUntil([&] { return ProcessGone(host); }));
  }
  const unsigned long notice = gui_test::FindWindowByName("^Veltrisk$", 30000);
  ASSERT_NE(notice, 0UL) << launcher_->Stderr();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return gui_test::IsShown(notice); }));
  gui_test::PumpFor(500);
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), "login-game-host-lost");
  EXPECT_NE(launcher_->Stderr().find("No game host: the game host ended twice within a minute, last with signal 9.\n"),
            std::string::npos)
      << launcher_->Stderr();
  gui_test::Xdotool({"windowfocus", "--sync", std::to_string(notice)});
  gui_test::Xdotool({"key", "Return"});
  EXPECT_EQ(launcher_->WaitForExit(30000), 0) << launcher_->Stderr();
  EXPECT_EQ(ProcessesWith("-standbyHost", launcher_->pid()), std::vector<pid_t>{});
}

TEST_F(GameHostStandby, EndsWithTheLauncher) {
  const pid_t host = ReadyHost();
  ASSERT_NE(host, 0) << launcher_->Stderr();
  const std::vector<pid_t> webProcesses = ProcessesWith("WebKit", host);
  // Only the launcher: what it started is left to notice by itself.
  kill(launcher_->pid(), SIGKILL);
  EXPECT_TRUE(gui_test::PumpUntil(
      [&] {
        bool gone = ProcessGone(host);
        for (const pid_t process : webProcesses) gone = gone && ProcessGone(process);
        return gone;
      },
      30000));
}

}  // namespace
