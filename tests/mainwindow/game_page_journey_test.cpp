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

// The program's name, the title of every box that shows a page's dialog.
constexpr const char* kDialogTitle = "^Veltrisk$";

class BrowserGamePage : public LauncherSession {
 protected:
  explicit BrowserGamePage(int scale = 1) : LauncherSession({"--game-page", "probe"}, scale) {}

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
  // The value of the page's first finding of `what` (as sent, percent-encoded), or "" when none
  // came within `timeoutMs`.
  std::string Finding(const std::string& what, int timeoutMs = 30000) const {
    const std::string line = "GET /probe/report?" + what + "=";
    std::string value;
    PumpUntil(
        [&] {
          const std::string log = simulator_.Log();
          const std::size_t at = log.find(line);
          if (at == std::string::npos) return false;
          const std::size_t begin = at + line.size();
          value = log.substr(begin, log.find(' ', begin) - begin);
          return true;
        },
        timeoutMs);
    return value;
  }
  // How many findings the page reported of `what` ("fullscreen"), or of one finding
  // ("fullscreen=none").
  int CountReports(const std::string& what) const {
    const std::string log = simulator_.Log();
    const std::string line = "/probe/report?" + what + (what.find('=') == std::string::npos ? "=" : " HTTP");
    int count = 0;
    for (std::size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1)) ++count;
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

  // Opens the page's prompt, types `text` into the box and confirms it with Enter.
  void TypeIntoPrompt(const std::string& text, const std::string& screenshot) {
    gui_test::Xdotool({"key", "p"});
    ASSERT_NE(gui_test::FindWindowByName(kDialogTitle, 30000), 0UL);
    gui_test::PumpFor(300);
    gui_test::Xdotool({"windowfocus", "--sync", std::to_string(gui_test::FindWindowByName(kDialogTitle))});
    gui_test::Xdotool({"type", "--delay", "30", text});
    AnswerDialog("Return", screenshot);
  }

  // Waits for the box of a page dialog (at most `waitMs`) and answers it with `keys` (xdotool names).
  void AnswerDialog(const std::string& keys, const std::string& screenshot = "", int waitMs = 30000) {
    const unsigned long box = gui_test::FindWindowByName(kDialogTitle, waitMs);
    ASSERT_NE(box, 0UL) << simulator_.Log();
    ASSERT_TRUE(PumpUntil([&] { return gui_test::IsShown(box); }));
    gui_test::PumpFor(300);
    if (!screenshot.empty()) {
      gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600 * scale_, 900 * scale_}).get(), screenshot);
    }
    // No window manager here gives the new window the keyboard, as a desktop's would.
    gui_test::Xdotool({"windowfocus", "--sync", std::to_string(box)});
    gui_test::Xdotool({"key", keys});
    ASSERT_TRUE(PumpUntil([&] { return !gui_test::IsShown(box); }, 10000));
  }
  // Clicks a point of the box's own layout.
  void ClickOnDialog(int x, int y) {
    const unsigned long box = gui_test::FindWindowByName(kDialogTitle, 30000);
    ASSERT_NE(box, 0UL);
    const GdkRectangle at = gui_test::WindowRect(box);
    gui_test::ClickAt({at.x + x * scale_, at.y + y * scale_});
  }
  int DialogHeight() const {
    return gui_test::WindowRect(gui_test::FindWindowByName(kDialogTitle, 30000)).height / scale_;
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

TEST_F(BrowserGamePage, PageDialogsShowInTheProgramsOwnBoxAndThePageGetsTheAnswers) {
  gui_test::Xdotool({"key", "a"});
  AnswerDialog("Return", "game-alert");
  EXPECT_TRUE(WaitForReport("alert=done"));

  // Confirm: 确定 clicked, then Escape.
  gui_test::Xdotool({"key", "c"});
  ASSERT_NE(gui_test::FindWindowByName(kDialogTitle, 30000), 0UL);
  gui_test::PumpFor(300);
  ClickOnDialog(45 + 41, DialogHeight() - 45 + 17);
  EXPECT_TRUE(WaitForReport("confirm=true"));
  gui_test::Xdotool({"key", "c"});
  AnswerDialog("Escape");
  EXPECT_TRUE(WaitForReport("confirm=false"));

  // Prompt: the typed text replaces the page's default.
  TypeIntoPrompt("Knight", "game-prompt");
  EXPECT_TRUE(WaitForReport("prompt=Knight"));
  gui_test::Xdotool({"key", "p"});
  AnswerDialog("Escape");
  EXPECT_TRUE(WaitForReport("prompt=null"));

  // "Leave this page?" on 刷新: staying keeps the page, leaving loads it again.
  gui_test::Xdotool({"key", "b"});
  ASSERT_TRUE(WaitForReport("beforeunload=armed"));
  // The box comes when the reload begins.
  ClickButton(TitleButton::kRefresh);
  AnswerDialog("Escape", "", game_page::kReloadWaitMs);
  ExpectTheGameStayed();
  ClickButton(TitleButton::kRefresh);
  AnswerDialog("Return", "", game_page::kReloadWaitMs);
  EXPECT_TRUE(PumpUntil([&] { return CountReports("loaded") == 2; }, game_page::kReloadWaitMs)) << simulator_.Log();
}

TEST_F(BrowserGamePage, APageThatLoopsDialogsCanBeStopped) {
  gui_test::Xdotool({"key", "l"});
  AnswerDialog("Return");
  AnswerDialog("Return");
  // The third box offers to stop them: ticked, the other seventeen never show.
  ASSERT_NE(gui_test::FindWindowByName(kDialogTitle, 30000), 0UL);
  gui_test::PumpFor(300);
  ClickOnDialog(28 + 8, 33 + 58 + 4 + 11);
  gui_test::PumpFor(300);
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600 * scale_, 900 * scale_}).get(), "game-alert-loop");
  AnswerDialog("Return");
  EXPECT_TRUE(WaitForReport("loop=done")) << simulator_.Log();
  EXPECT_TRUE(StageShows());
}

TEST_F(BrowserGamePage, ClosingWhileAPageDialogIsUpEndsTheGameAndItsBox) {
  const std::vector<pid_t> hosts = GameHosts();
  ASSERT_EQ(hosts.size(), 1U);
  gui_test::Xdotool({"key", "a"});
  ASSERT_NE(gui_test::FindWindowByName(kDialogTitle, 30000), 0UL) << simulator_.Log();
  ClickButton(TitleButton::kClose);
  AnswerPrompt("关闭提示", kPromptOk);
  EXPECT_EQ(launcher_->WaitForExit(30000), 0);
  EXPECT_TRUE(PumpUntil([&] { return ProcessGone(hosts.front()); }));
  EXPECT_TRUE(PumpUntil([] { return gui_test::Xdotool({"search", "--onlyvisible", "--name", kDialogTitle}).empty(); }));
}

TEST_F(BrowserGamePage, SoundAndFilmFormatsThatBrowsersPlayArePlayable) {
  // Each format is known to the engine, and a real clip of it, played muted, reaches its end.
  gui_test::Xdotool({"key", "m"});
  for (const char* format : {"ogg", "mp3", "m4a", "wav", "mp4", "webm-vp8", "webm-vp9"}) {
    EXPECT_TRUE(WaitForReport(std::string("ended-") + format + "=yes")) << format << "\n" << simulator_.Log();
    EXPECT_TRUE(Reported(std::string("canplay-") + format + "=probably") ||
                Reported(std::string("canplay-") + format + "=maybe"))
        << format << "\n" << simulator_.Log();
  }
  // The game's music, with its sound, as in browsers: refused before the player's click, played
  // to its end after it, also where the machine has no sound device.
  EXPECT_TRUE(WaitForReport("music-before-click=refused-NotAllowedError")) << simulator_.Log();
  EXPECT_TRUE(WaitForReport("music=ready")) << simulator_.Log();
  gui_test::ClickAt(OnStage(200, 200));
  EXPECT_TRUE(WaitForReport("music=ended")) << simulator_.Log();
}

TEST_F(BrowserGamePage, ThePagesFullscreenIsTheWindowsAndBothLeaveItTogether) {
  const GdkRectangle screen{0, 0, 1600, 900};
  const std::string fillsScreen = "fullscreen=1600x900-of-1600x900";
  // Escape: the page leaves, the window goes back to the work area with its strip.
  gui_test::Xdotool({"key", "f"});
  EXPECT_TRUE(WaitForReport(fillsScreen)) << simulator_.Log();
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), screen); }));
  gui_test::SaveScreenshot(gui_test::GrabScreen(screen).get(), "game-page-fullscreen");
  gui_test::Xdotool({"key", "Escape"});
  EXPECT_TRUE(WaitForReport("fullscreen=none"));
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), WorkArea()); }));

  // F11 while the page is in fullscreen: both leave it.
  gui_test::Xdotool({"key", "f"});
  EXPECT_TRUE(PumpUntil([&] { return CountReports("fullscreen") == 3; })) << simulator_.Log();
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), screen); }));
  gui_test::Xdotool({"key", "F11"});
  EXPECT_TRUE(PumpUntil([&] { return CountReports("fullscreen") == 4; })) << simulator_.Log();
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), WorkArea()); }));
  EXPECT_EQ(CountReports("fullscreen=none"), 2) << simulator_.Log();

  // In normal size before: back to normal size.
  ClickButton(TitleButton::kRestore);
  ASSERT_TRUE(PumpUntil([&] { return !gui_test::SameRect(gui_test::WindowRect(mainWindow_), WorkArea()); }));
  const GdkRectangle normal = gui_test::WindowRect(mainWindow_);
  gui_test::ClickAt(OnStage(200, 200));
  gui_test::Xdotool({"key", "f"});
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), screen); }));
  gui_test::Xdotool({"key", "x"});
  EXPECT_TRUE(PumpUntil([&] { return gui_test::SameRect(gui_test::WindowRect(mainWindow_), normal); }));
  EXPECT_EQ(game_page::CountGamePageLoads(simulator_.Log()), 1);
}

TEST_F(BrowserGamePage, WhatBrowserGamesAlreadyUsedStillWorks) {
  // The page tries by itself what needs no player; the rest answers what the player does.
  gui_test::Xdotool({"key", "e"});

  // #copy-from, #paste-into and #lock: centred 180 from the stage's right, at their own heights.
  const int fieldsX = GameArea().width / scale_ - 80 - 60 - 120;
  gui_test::ClickAt(OnStage(fieldsX, 170));
  // The pointer is free again before the next click.
  EXPECT_FALSE(Finding("cap-pointerlock", 10000).empty()) << simulator_.Log();

  gui_test::ClickAt(OnStage(fieldsX, 72));
  gui_test::Xdotool({"type", "--delay", "30", "carried over"});
  gui_test::Xdotool({"key", "ctrl+a", "ctrl+c"});
  gui_test::ClickAt(OnStage(fieldsX, 112));
  gui_test::Xdotool({"key", "ctrl+v"});

  // #chat: as in the test of the browser's own controls.
  const int stageHeight = GameArea().height / scale_ - 80;
  gui_test::ClickAt(OnStage(60 + 150, stageHeight - 60 - 10));
  gui_test::Xdotool({"type", "--delay", "30", "Hello, 42!"});
  gui_test::Xdotool({"key", "Return"});

  for (const char* capability : {"webgl", "wasm", "webaudio", "websocket", "indexeddb", "worker", "pointerlock",
                                 "gamepads", "clipboard", "typing"}) {
    EXPECT_EQ(Finding(std::string("cap-") + capability), "ok") << capability << "\n" << simulator_.Log();
  }
  ExpectTheGameStayed();
}

class BrowserGamePageAtScale2 : public BrowserGamePage {
 protected:
  BrowserGamePageAtScale2() : BrowserGamePage(2) {}
};

TEST_F(BrowserGamePageAtScale2, PageDialogsShowInTheProgramsOwnBox) {
  gui_test::Xdotool({"key", "a"});
  AnswerDialog("Return", "game-alert-scale2");
  EXPECT_TRUE(WaitForReport("alert=done"));
  TypeIntoPrompt("Knight", "game-prompt-scale2");
  EXPECT_TRUE(WaitForReport("prompt=Knight"));
}

}  // namespace
