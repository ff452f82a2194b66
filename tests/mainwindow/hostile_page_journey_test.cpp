// A hostile game page in the client, with the real launcher against the simulator's hostile page:
// what it downloads, by frame, script or blob, is never written; a download the player clicked and
// a link to another site go to the default browser instead; the game stays, and the page's frames
// and its own reload still work.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/default_browser_stub.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"

using gui_test::PumpUntil;
using namespace testing_support;

namespace {

// The hostile page's one colour.
constexpr gui_test::Rgb kStage{0x5a, 0x2d, 0x82};

class HostileGamePage : public LauncherSession {
 protected:
  HostileGamePage() : LauncherSession({"--game-page", "hostile"}) {}

  void SetUp() override {
    InstallDefaultBrowserStub();
    // Where a browser would save what it downloads.
    WriteFile(ProcessHome().ConfigHome() + "/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n");
    PrepareDesktop();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    LogIn(false);
    ASSERT_TRUE(WaitForReport("armed")) << simulator_.Log();
    ASSERT_TRUE(WaitForReport("frame=loaded")) << simulator_.Log();
    ASSERT_TRUE(PumpUntil([&] { return StageShows(); }));
  }

  void TearDown() override {
    KillLauncher();
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  int CountReports(const std::string& finding) const {
    const std::string log = simulator_.Log();
    const std::string line = "GET /hostile/report?" + finding + " HTTP";
    int count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
    return count;
  }
  bool WaitForReport(const std::string& finding, int count = 1) const {
    return PumpUntil([&] { return CountReports(finding) >= count; }, 30000);
  }

  // A point of the page, on the screen.
  GdkPoint OnPage(int x, int y) const {
    const GdkRectangle area = GameArea();
    return {area.x + x, area.y + y};
  }
  bool StageShows() const {
    const GdkPoint at = OnPage(600, 400);
    return gui_test::Near(gui_test::PixelOf(gui_test::GrabScreen({at.x, at.y, 1, 1}).get(), 0, 0), kStage, 3);
  }

  // The simulator under the name localhost: another site than the platform's 127.0.0.1.
  std::string OtherSite() const { return "http://localhost" + simulator_.base().substr(simulator_.base().rfind(':')); }
};

TEST_F(HostileGamePage, NothingIsDownloadedAndThePageNeverLeavesThePlatform) {
  // The page's five links, left to right, and what each hands to the default browser.
  const std::vector<std::string> handedOn = {
      simulator_.base() + "/hostile/clicked-evil.sh",       // a link with a download attribute
      simulator_.base() + "/hostile/clicked-evil.desktop",  // a link to an attachment
      OtherSite() + "/hostile/elsewhere",                   // a link to another site
      OtherSite() + "/hostile/elsewhere?via=redirect",      // one the platform redirects there
      "http://localhost:2/hostile/unreachable",             // one to another site that cannot be had
  };
  std::string expected;
  for (std::size_t link = 0; link < handedOn.size(); ++link) {
    gui_test::ClickAt(OnPage(40 + 240 * static_cast<int>(link) + 100, 40 + 40));
    expected += handedOn[link] + "\n";
    EXPECT_TRUE(PumpUntil([&] { return RecordedAddresses() == expected; }, 30000))
        << "link " << link << ":\n" << RecordedAddresses() << simulator_.Log();
    EXPECT_TRUE(StageShows()) << "link " << link;
  }
  // The game stayed the one page loaded once; no other site's page ever showed in its place.
  gui_test::PumpFor(1500);
  EXPECT_TRUE(StageShows());
  EXPECT_EQ(CountReports("loaded"), 1) << simulator_.Log();
  EXPECT_EQ(CountReports("elsewhere=shown"), 0) << simulator_.Log();
  EXPECT_EQ(game_page::CountGamePageLoads(simulator_.Log()), 1);
  // None of the page's files is anywhere below HOME, its downloads folder included (the engine
  // would have put them there), and the scripted ones went to no browser.
  EXPECT_EQ(FilesNamedWith(ProcessHome().root(), "evil"), std::vector<std::string>{});
  EXPECT_EQ(RecordedAddresses(), expected);

  // The page loads itself again as before, downloads and all.
  gui_test::ClickAt(OnPage(600, 400));
  gui_test::Xdotool({"key", "r"});
  EXPECT_TRUE(WaitForReport("armed", 2)) << simulator_.Log();
  EXPECT_TRUE(PumpUntil([&] { return StageShows(); }));
  gui_test::PumpFor(1500);
  EXPECT_EQ(FilesNamedWith(ProcessHome().root(), "evil"), std::vector<std::string>{});
  EXPECT_EQ(RecordedAddresses(), expected);
}

}  // namespace
