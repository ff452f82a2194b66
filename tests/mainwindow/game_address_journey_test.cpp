// From the login's last navigation to the game host: whatever address a page leads to, the
// launcher takes only a web address on the platform's sites as the game's, and its game host gets
// that address, exactly, without any of it selecting another role of the program.
#include <gtest/gtest.h>

#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"

namespace {

struct AddressCase {
  const char* name;
  std::vector<std::string> simulatorSwitches;
  std::string expectedTail;  // what the game host's address has after the login's own address
};

void PrintTo(const AddressCase& c, std::ostream* out) { *out << c.name; }

class GameAddressJourney : public LauncherSession, public ::testing::WithParamInterface<AddressCase> {
 protected:
  GameAddressJourney() : LauncherSession(GetParam().simulatorSwitches) {}

  void SetUp() override {
    PrepareDesktop();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  }
  void TearDown() override { KillLauncher(); }
};

// The login ends in the game, shown by one game host, the standby, that took the address as the
// browser reported it; nothing asks to uninstall, and no other scheme's navigation ended the
// login.
TEST_P(GameAddressJourney, ReachesTheGameHostAsTheSameAddress) {
  LogIn();
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress() + GetParam().expectedTail);
  const std::string log = launcher_->Stderr();
  EXPECT_EQ(log.find("role=uninstall"), std::string::npos) << log;
  // The standby's two lines: at its start, and with its game.
  const std::size_t first = log.find("role=game-host");
  EXPECT_EQ(log.find("role=game-host frameWnd=0 gameurl=\n"), first) << log;
  EXPECT_EQ(log.find("role=game-host", first + 1), log.rfind("role=game-host")) << log;
  EXPECT_EQ(GameHosts().size(), 1u);
  EXPECT_TRUE(gui_test::FindWindowByName("^卸载$", 1) == 0);
}

INSTANTIATE_TEST_SUITE_P(
    Variants, GameAddressJourney,
    ::testing::Values(
        AddressCase{"EndingInUninstallOption", {"--game-address-tail=&x=-u"}, "&x=-u"},
        AddressCase{"CarryingTheCookieOption", {"--game-address-tail=&y=-spCookie=1&z=-u"}, "&y=-spCookie=1&z=-u"},
        // WebKit itself keeps a web page from opening a file: address, so only data: is tried here.
        AddressCase{"AfterADataDetour", {"--login-detour", "data:text/html,play_gamecode"}, ""}),
    [](const ::testing::TestParamInfo<AddressCase>& param) { return std::string(param.param.name); });

// The login signs in on another site and comes back; meanwhile a frame of that site heads for a
// game address of its own host, which never ends the login.
class SignInElsewhere : public LauncherSession {
 protected:
  SignInElsewhere() : LauncherSession({"--login-variant", "elsewhere"}) {}
  void TearDown() override { KillLauncher(); }
};

TEST_F(SignInElsewhere, OnlyThePlatformsGameAddressEndsTheLogin) {
  PrepareDesktop();
  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return simulator_.Log().find("GET /elsewhere/to-game ") != std::string::npos; }))
      << simulator_.Log();
  // Time enough for a game host to be given the frame's address, had the login taken it.
  gui_test::PumpFor(3000);
  EXPECT_TRUE(MainWindowsGiven().empty()) << launcher_->Stderr();
  EXPECT_EQ(simulator_.Log().find("GET /play_gamecode/"), std::string::npos) << simulator_.Log();

  LogIn();
  EXPECT_NE(simulator_.Log().find("POST /elsewhere/sign-in "), std::string::npos) << simulator_.Log();
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
  // The one game host's game is the platform's (its trace shows the host).
  EXPECT_EQ(MainWindowsGiven().size(), 1u);
  EXPECT_NE(launcher_->Stderr().find(" gameurl=" + simulator_.base() + "/play_gamecode/"), std::string::npos)
      << launcher_->Stderr();
  EXPECT_EQ(launcher_->Stderr().find(" gameurl=http://localhost"), std::string::npos) << launcher_->Stderr();
}

}  // namespace

// A login another program handed over: the launcher started with -spCookie= takes the sync file's
// line, and its game host, the program's one engine, sets it before the login page loads. A login
// page that heads straight for the game then opens it logged in.
class HandedOverLogin : public LauncherSession {
 protected:
  HandedOverLogin() : LauncherSession({"--login-detour", "/play_gamecode/veltris/?sid=1&svname=S1"}) {}
  void TearDown() override { KillLauncher(); }
};

TEST_F(HandedOverLogin, TheSyncFilesCookiesReachTheGame) {
  PrepareDesktop();
  const std::string syncFile = testing_support::ProcessHome().Tmp() + "/nurvo_kexlan_sync.tmp";
  testing_support::WriteFile(syncFile, "nurvo_session=handed0ver; nurvo_account=imported\n");
  CopyBuildTo(LauncherCopy());
  StartProgram(LauncherCopy(), {LauncherCopy(), "-spCookie=1"});
  ASSERT_TRUE(gui_test::PumpUntil(
      [&] { return simulator_.Log().find("GET /play_gamecode/veltris/?sid=1&svname=S1 HTTP/1.1\" 200") != std::string::npos; },
      60000))
      << simulator_.Log() << launcher_->Stderr();
  EXPECT_FALSE(testing_support::PathExists(syncFile));
}
