// The game host with the real launcher, the simulator and an X server: started with the launcher,
// it runs the program's one engine, which shows the login page and, when the login ends, the game
// in the web process it started ahead; a game host gone during the login is replaced and the login
// goes on; it ends with the launcher.
#include <algorithm>
#include <csignal>
#include <unistd.h>

#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"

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

  // The game host, once its web processes run; 0 when it did not come.
  pid_t ReadyHost() {
    pid_t host = 0;
    gui_test::PumpUntil(
        [&] {
          const auto found = ProcessesWith("-standbyHost", launcher_->pid());
          host = found.size() == 1 && ProcessesWith("WebKitWebProcess", found.front()).size() == 2 ? found.front() : 0;
          return host != 0;
        },
        60000);
    return host;
  }

};

TEST_F(GameHostStandby, ShowsTheLoginAndThenTheGameInTheProgramsOneEngine) {
  const pid_t host = ReadyHost();
  ASSERT_NE(host, 0) << launcher_->Stderr();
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
  // The login page's process goes with the login; the game's stays.
  EXPECT_TRUE(gui_test::PumpUntil([&] { return ProcessesWith("WebKitWebProcess", host).size() == 1; }, 30000));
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

  LogIn();
  EXPECT_EQ(GameHosts(), std::vector<pid_t>{second});
  const std::string standbyLine = "\"" + LauncherCopy() + "\"" + '\0' + "-standbyHost" + '\0';
  EXPECT_EQ(ReadFile("/proc/" + std::to_string(second) + "/cmdline"), standbyLine);
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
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
