// What the game address and the page's links carry stays between the program and the platform,
// with the real launcher against the simulator: the login's game address ends in a token the
// simulator drew for this login, the player follows a link with a query, the game host is killed
// and 刷新 starts a new one. No process's command line, which every local user can read, holds
// the token, and the traces on standard error show where the addresses lead, never their queries.
#include <gtest/gtest.h>

#include <csignal>

#include "mainwindow/title_buttons.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"

using gui_test::PumpUntil;

namespace {

class PrivateAddresses : public LauncherSession {
 protected:
  PrivateAddresses() : LauncherSession({"--game-address-token"}) {}

  void SetUp() override {
    PrepareDesktop();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  }
  void TearDown() override { KillLauncher(); }

  pid_t OnlyGameHost() const {
    const std::vector<pid_t> hosts = GameHosts();
    return hosts.size() == 1 ? hosts.front() : 0;
  }
};

TEST_F(PrivateAddresses, NoCommandLineHoldsTheGameAddressAndTracesLeaveOutQueries) {
  LogIn();
  const std::string base = simulator_.base();
  const std::string address = LoadedGameAddress();
  const std::string tokenMarker = LoginGameAddress() + "&token=";
  ASSERT_EQ(address.rfind(tokenMarker, 0), 0u) << address;
  const std::string token = address.substr(tokenMarker.size());
  ASSERT_EQ(token.size(), 32u) << address;
  EXPECT_EQ(ProcessesWith(token), std::vector<pid_t>{});

  // The player follows the banner link, whose address has a query.
  const game_page::Layout layout = game_page::Locate(GameArea());
  ASSERT_TRUE(layout.found);
  gui_test::ClickAt(layout.bannerImage);
  ASSERT_TRUE(launcher_->WaitForStderr("单击事件:" + base + "/news\n", 20000)) << launcher_->Stderr();
  ASSERT_TRUE(PumpUntil([&] { return simulator_.Log().find("GET /news?from=banner") != std::string::npos; }));

  const pid_t first = OnlyGameHost();
  ASSERT_NE(first, 0);
  ASSERT_TRUE(PumpUntil([&] { return ShowsItsWindow(first); }));
  const int loads = game_page::CountGamePageLoads(simulator_.Log());
  // A game host that ends is replaced by itself.
  kill(first, SIGKILL);
  ASSERT_TRUE(WaitForGamePageLoads(loads + 1)) << launcher_->Stderr();
  // The new game host loaded the whole address, token and all, which is on no command line while
  // it runs.
  EXPECT_EQ(LoadedGameAddress(), address);
  EXPECT_EQ(ProcessesWith(token), std::vector<pid_t>{});
  const pid_t second = OnlyGameHost();
  EXPECT_NE(second, 0);
  EXPECT_NE(second, first);

  // Both game hosts traced where the game is, and the click where it leads.
  const std::string trace = launcher_->Stderr();
  const std::string gameTrace = "role=game-host frameWnd=" + std::to_string(mainWindow_) + " gameurl=" + base +
                                "/play_gamecode/veltris/\n";
  EXPECT_NE(trace.find(gameTrace), trace.rfind(gameTrace)) << trace;
  for (const std::string& query : {token, std::string("sid="), std::string("svname="), std::string("from=banner")}) {
    EXPECT_EQ(trace.find(query), std::string::npos) << query << " in:\n" << trace;
  }
}

}  // namespace
