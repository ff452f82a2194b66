// The standby game host with the real launcher, the simulator and an X server: started with the
// launcher, ready (web process included) while the login shows, without a window or a connection
// to the platform; it shows the game when the login ends, leaves it to a game host started anew
// when it is gone, and ends with the launcher.
#include <csignal>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

// The inodes of the sockets `pid` holds.
std::set<std::string> SocketsOf(pid_t pid) {
  std::set<std::string> sockets;
  const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
  DIR* fds = opendir(folder.c_str());
  if (fds == nullptr) return sockets;
  while (dirent* entry = readdir(fds)) {
    char target[256] = {};
    if (readlink((folder + "/" + entry->d_name).c_str(), target, sizeof target - 1) <= 0) continue;
    const std::string link = target;
    if (link.rfind("socket:[", 0) == 0) sockets.insert(link.substr(8, link.size() - 9));
  }
  closedir(fds);
  return sockets;
}

// How many TCP connections of these processes lead to `port` on this machine.
int ConnectionsTo(int port, const std::vector<pid_t>& processes) {
  std::set<std::string> sockets;
  for (const pid_t pid : processes) sockets.merge(SocketsOf(pid));
  char remote[16];
  std::snprintf(remote, sizeof remote, ":%04X", port);
  int count = 0;
  std::istringstream table(ReadFile("/proc/net/tcp") + ReadFile("/proc/net/tcp6"));
  for (std::string line; std::getline(table, line);) {
    // "sl local_address rem_address st tx:rx tr:when retrnsmt uid timeout inode"
    std::istringstream fields(line);
    std::string slot, local, peer, state, queues, timer, retransmits, uid, timeout, inode;
    fields >> slot >> local >> peer >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
    if (peer.ends_with(remote) && sockets.contains(inode)) ++count;
  }
  return count;
}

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

  // The standby, once its web process runs; 0 when it did not come.
  pid_t ReadyStandby() {
    pid_t standby = 0;
    gui_test::PumpUntil(
        [&] {
          const auto found = ProcessesWith("-standbyHost", launcher_->pid());
          standby = found.size() == 1 && WebProcessOf(found.front()) != 0 ? found.front() : 0;
          return standby != 0;
        },
        60000);
    return standby;
  }

  static pid_t WebProcessOf(pid_t host) {
    const auto found = ProcessesWith("WebKitWebProcess", host);
    return found.size() == 1 ? found.front() : 0;
  }

  int SimulatorPort() const { return std::atoi(simulator_.base().substr(simulator_.base().rfind(':') + 1).c_str()); }
};

TEST_F(GameHostStandby, IsReadyUnseenAndOfflineUntilTheLoginThenShowsTheGame) {
  const pid_t standby = ReadyStandby();
  ASSERT_NE(standby, 0) << launcher_->Stderr();
  const pid_t webProcess = WebProcessOf(standby);
  EXPECT_NE(launcher_->Stderr().find("veltrisk: role=game-host frameWnd=0 gameurl=\n"), std::string::npos);

  // Nothing shows, nothing reaches the platform: no window on the screen, no connection, and the
  // game page was never asked for.
  std::string windows;
  RunToEnd({"xdotool", "search", "--onlyvisible", "--pid", std::to_string(standby)}, &windows);
  EXPECT_EQ(windows, "");
  std::vector<pid_t> standbyProcesses = ProcessesWith("", standby);
  standbyProcesses.push_back(standby);
  EXPECT_EQ(ConnectionsTo(SimulatorPort(), standbyProcesses), 0);
  EXPECT_EQ(simulator_.Log().find("/play_gamecode/"), std::string::npos) << simulator_.Log();

  LogIn();
  // The standby became the game host, loading the game in the web process it started ahead.
  EXPECT_EQ(GameHosts(), std::vector<pid_t>{standby});
  EXPECT_EQ(WebProcessOf(standby), webProcess);
  // Its trace shows where the game is, without the query.
  EXPECT_NE(launcher_->Stderr().find("veltrisk: role=game-host frameWnd=" + std::to_string(mainWindow_) +
                                     " gameurl=" + simulator_.base() + "/play_gamecode/veltris/\n"),
            std::string::npos)
      << launcher_->Stderr();
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
  // The launcher's own engine, which only the login used, lets its helper processes go.
  EXPECT_TRUE(gui_test::PumpUntil([&] { return ProcessesWith("WebKit", launcher_->pid()).empty(); }, 30000));
}

// The game host started in its place is handed its game as the standby is: the address is on no
// command line.
TEST_F(GameHostStandby, OnceGoneLeavesTheGameToANewGameHost) {
  const pid_t standby = ReadyStandby();
  ASSERT_NE(standby, 0) << launcher_->Stderr();
  kill(standby, SIGKILL);
  ASSERT_TRUE(gui_test::PumpUntil([&] { return ProcessGone(standby); }));

  LogIn();
  const std::vector<pid_t> hosts = GameHosts();
  ASSERT_EQ(hosts.size(), 1u);
  EXPECT_NE(hosts.front(), standby);
  const std::string standbyLine = "\"" + LauncherCopy() + "\"" + '\0' + "-standbyHost" + '\0';
  EXPECT_EQ(ReadFile("/proc/" + std::to_string(hosts.front()) + "/cmdline"), standbyLine);
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
}

TEST_F(GameHostStandby, EndsWithTheLauncher) {
  const pid_t standby = ReadyStandby();
  ASSERT_NE(standby, 0) << launcher_->Stderr();
  const pid_t webProcess = WebProcessOf(standby);
  // Only the launcher: what it started is left to notice by itself.
  kill(launcher_->pid(), SIGKILL);
  EXPECT_TRUE(gui_test::PumpUntil([&] { return ProcessGone(standby) && ProcessGone(webProcess); }, 30000));
}

}  // namespace
