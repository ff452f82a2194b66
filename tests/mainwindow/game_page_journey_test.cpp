// A browser game in the client as a player meets it, with the real launcher against the platform
// simulator's probe page: the page tries what browser games do (its fullscreen, dialogs,
// permissions, sound and film, a right click) and reports each finding to the simulator, so the
// test reads what the page itself saw.
#include <gtest/gtest.h>

#include <csignal>

#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/window_facts.h"

using gui_test::PumpUntil;
using namespace testing_support;

namespace {

// The probe page's stage (#stage), 40 pixels inside the game area.
constexpr gui_test::Rgb kStage{0x3a, 0x6e, 0xa5};

class BrowserGamePage : public LauncherSession {
 protected:
  BrowserGamePage() : LauncherSession({"--game-page", "probe"}) {}

  void SetUp() override {
    PrepareDesktop();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    LogIn(false);
    ASSERT_TRUE(WaitForReport("loaded=history-1")) << simulator_.Log();
    ASSERT_TRUE(PumpUntil([&] { return StageShows(); }));
    // The page has the keyboard once clicked.
    gui_test::ClickAt(OnStage(200, 200));
  }

  void TearDown() override {
    KillLauncher();
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  // The page reported `finding` ("what=value").
  bool Reported(const std::string& finding) const {
    return simulator_.Log().find("GET /probe/report?" + finding + " HTTP") != std::string::npos;
  }
  bool WaitForReport(const std::string& finding, int timeoutMs = 30000) const {
    return PumpUntil([&] { return Reported(finding); }, timeoutMs);
  }
  int CountReports(const std::string& what) const {
    const std::string log = simulator_.Log();
    int count = 0;
    for (std::size_t at = log.find("/probe/report?" + what + "="); at != std::string::npos;
         at = log.find("/probe/report?" + what + "=", at + 1)) {
      ++count;
    }
    return count;
  }

  // A point of the page's stage, on the screen.
  GdkPoint OnStage(int x, int y) const {
    const GdkRectangle area = GameArea();
    return {area.x + (40 + x) * scale_, area.y + (40 + y) * scale_};
  }
  bool StageShows() const {
    const GdkPoint at = OnStage(600, 300);
    const platform::SurfacePtr shot = gui_test::GrabScreen({at.x, at.y, 1, 1});
    return gui_test::Near(gui_test::PixelOf(shot.get(), 0, 0), kStage, 3);
  }

  // The game is still the one page loaded once: no second load, no blank page.
  void ExpectTheGameStayed() {
    gui_test::PumpFor(1500);
    EXPECT_EQ(game_page::CountGamePageLoads(simulator_.Log()), 1) << simulator_.Log();
    EXPECT_EQ(CountReports("loaded"), 1);
    EXPECT_TRUE(StageShows());
  }
};

TEST_F(BrowserGamePage, TheBrowsersOwnControlsNeverLeaveTheGame) {
  // A right click reaches the page's own handler; the engine's menu has nothing left to offer
  // there, so its "first item" is no Back.
  gui_test::ClickAt(OnStage(300, 200), 3);
  EXPECT_TRUE(WaitForReport("contextmenu=seen"));
  gui_test::PumpFor(500);
  const GdkPoint underMenu = OnStage(340, 230);
  EXPECT_TRUE(gui_test::Near(gui_test::PixelOf(gui_test::GrabScreen({underMenu.x, underMenu.y, 1, 1}).get(), 0, 0),
                             kStage, 3));
  gui_test::Xdotool({"key", "Down", "Return"});
  ExpectTheGameStayed();

  gui_test::Xdotool({"key", "alt+Left"});
  gui_test::Xdotool({"key", "alt+Right"});
  gui_test::ClickAt(OnStage(300, 200), 8);
  gui_test::ClickAt(OnStage(300, 200), 9);
  ExpectTheGameStayed();

  // In the chat box the editing items stay: a menu comes up.
  // #chat: 60 from the stage's left, its bottom 60 above the stage's bottom, 300 wide.
  const int stageHeight = GameArea().height / scale_ - 80;
  const GdkPoint chat = OnStage(60 + 150, stageHeight - 60 - 10);
  gui_test::ClickAt(chat);
  gui_test::Xdotool({"type", "hello"});
  // Near the bottom of the screen the menu opens upwards, over the stage.
  const GdkRectangle overStage{chat.x + 40 * scale_, chat.y - 40 * scale_, 1, 1};
  ASSERT_TRUE(gui_test::Near(gui_test::PixelOf(gui_test::GrabScreen(overStage).get(), 0, 0), kStage, 3));
  gui_test::ClickAt(chat, 3);
  EXPECT_TRUE(PumpUntil(
      [&] { return !gui_test::Near(gui_test::PixelOf(gui_test::GrabScreen(overStage).get(), 0, 0), kStage, 3); },
      10000));
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600 * scale_, 900 * scale_}).get(), "game-chat-menu");
  gui_test::Xdotool({"key", "Escape"});
  ExpectTheGameStayed();
}

TEST_F(BrowserGamePage, PermissionRequestsAreDeniedAtOnce) {
  gui_test::Xdotool({"key", "q"});
  for (const char* finding : {"notifications=denied-in-time", "geolocation=denied-in-time", "media=denied-in-time"}) {
    EXPECT_TRUE(WaitForReport(finding)) << finding << "\n" << simulator_.Log();
  }
  // Nothing of the program's came up to ask.
  EXPECT_TRUE(StageShows());
}

}  // namespace
