// The whole front end as a player meets it: the real launcher against the platform simulator in a
// private X server, driven with xdotool from the login to the end of the game.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <gdk/gdkx.h>
#include <sys/wait.h>

#include "base/game_window_messages.h"
#include "mainwindow/title_buttons.h"
#include "platform/window/dialog.h"
#include "skin/png_image.h"
#include "tests/support/channel_flood.h"
#include "tests/support/default_browser_stub.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using gui_test::ClickAt;
using gui_test::IsShown;
using gui_test::PumpUntil;
using gui_test::SameRect;
using gui_test::WindowRect;
using gui_test::Xdotool;
using namespace testing_support;

namespace {

constexpr GdkRectangle kScreen{0, 0, 1600, 900};
constexpr GdkRectangle kWorkArea = kJourneyWorkArea;
constexpr int kNormalWidth = 1000;
constexpr int kNormalHeight = 700;

std::string At(int value) { return std::to_string(value); }

// Whether a skin picture shows at a screen point: every opaque pixel of it is on the screen.
bool PictureShows(std::uint32_t pngId, GdkPoint at) {
  const platform::SurfacePtr picture = LoadPngImage(pngId);
  const int width = cairo_image_surface_get_width(picture.get());
  const int height = cairo_image_surface_get_height(picture.get());
  const platform::SurfacePtr screen = gui_test::GrabScreen({at.x, at.y, width, height});
  cairo_surface_flush(picture.get());
  int opaque = 0;
  int matching = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(picture.get()) +
                                                             y * cairo_image_surface_get_stride(picture.get()));
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) != 0xFF) continue;
      ++opaque;
      const gui_test::Rgb expected{static_cast<int>((row[x] >> 16) & 0xFF), static_cast<int>((row[x] >> 8) & 0xFF),
                                   static_cast<int>(row[x] & 0xFF)};
      if (gui_test::Near(gui_test::PixelOf(screen.get(), x, y), expected, 4)) ++matching;
    }
  }
  return opaque > 0 && matching * 100 >= opaque * 95;
}

struct ButtonPicture {
  TitleButton id;
  std::uint32_t normalPng;
};

// The buttons that show outside fullscreen, restore or maximise by the mode.
std::vector<ButtonPicture> VisibleButtons(bool maximised) {
  using enum TitleButton;
  return {{kClose, 207},        {maximised ? kRestore : kMaximize, maximised ? 221u : 220u},
          {kMinimize, 209},     {kFullScreen, 224},
          {kBossKey, 223},      {kCleanCache, 252},
          {kRefresh, 226},      {kSelectServer, 211}};
}

// The windows of process `pid` at the top of the screen (not embedded anywhere), as the X server
// knows their makers.
std::vector<unsigned long> TopWindowsOf(pid_t pid) {
  std::vector<unsigned long> windows;
  for (const unsigned long window : gui_test::TopWindows()) {
    if (platform::WindowOwnerProcess(window) == pid) windows.push_back(window);
  }
  return windows;
}

class LauncherJourney : public LauncherSession {
 protected:
  void SetUp() override {
    PrepareDesktop();
    InstallDefaultBrowserStub();
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    LogIn();
    const auto hosts = GameHosts();
    ASSERT_EQ(hosts.size(), 1u);
    host_ = hosts.front();
    MovePointerAway();
  }

  void TearDown() override {
    KillLauncher();
    // A restarted launcher is in a group of its own.
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  // Every visible title button at its place for the window's width, with its normal picture.
  void ExpectButtonsLaidOut(bool maximised) {
    const int width = WindowRect(mainWindow_).width;
    for (const ButtonPicture& button : VisibleButtons(maximised)) {
      const GdkRectangle place = TitleButtonPlace(button.id, width);
      EXPECT_TRUE(PumpUntil([&] { return PictureShows(button.normalPng, OnMainWindow(place.x, place.y)); }, 5000))
          << "button " << static_cast<int>(button.id) << " at " << place.x << " of " << width;
    }
  }

  // The game host's window: inside the main window, below the strip unless `fill`. The main window
  // lays its children out after its own size has changed, so this is waited for.
  void ExpectGameWindowPlaced(bool fill) {
    std::string tree;
    std::string size;
    const bool placed = PumpUntil([&] {
      tree.clear();
      RunToEnd({"xwininfo", "-tree", "-id", std::to_string(mainWindow_)}, &tree);
      const GdkRectangle main = WindowRect(mainWindow_);
      const int top = fill ? 0 : kTitleStripHeight;
      size = At(main.width) + "x" + At(main.height - top);
      std::istringstream lines(tree);
      for (std::string line; std::getline(lines, line);) {
        std::istringstream fields(line);
        std::string id;
        fields >> id;
        if (id.rfind("0x", 0) != 0 || line.find(" " + size + "+") == std::string::npos) continue;
        std::string owner;
        RunToEnd({"xdotool", "getwindowpid", id}, &owner);
        const GdkRectangle place = WindowRect(std::stoul(id, nullptr, 16));
        if (std::atoi(owner.c_str()) == host_ && place.x == main.x && place.y == main.y + top) return true;
      }
      return false;
    });
    EXPECT_TRUE(placed) << "no window of the game host at " << size << " in\n" << tree;
  }

  void Screenshot(const std::string& name) {
    gui_test::SaveScreenshot(gui_test::GrabScreen(kScreen).get(), name);
  }

  pid_t host_ = 0;
};

TEST_F(LauncherJourney, TheGameRunsInTheMainWindowThroughEveryMode) {
  // Maximised to the work area, the strip with the server name 208 pixels from the left edge.
  EXPECT_TRUE(IsShown(mainWindow_));
  ExpectGameWindowPlaced(false);
  ExpectButtonsLaidOut(true);
  const GdkRectangle main = WindowRect(mainWindow_);
  const platform::SurfacePtr strip = gui_test::GrabScreen({main.x + 203, main.y, 300, kTitleStripHeight});
  int leftmost = 1000;
  int textPixels = 0;
  for (int y = 0; y < kTitleStripHeight; ++y) {
    for (int x = 0; x < 300; ++x) {
      if (!gui_test::Near(gui_test::PixelOf(strip.get(), x, y), {255, 243, 205}, 10)) continue;
      ++textPixels;
      leftmost = std::min(leftmost, 203 + x);
    }
  }
  EXPECT_GE(textPixels, 20);
  EXPECT_GE(leftmost, 208);
  EXPECT_LE(leftmost, 211);
  Screenshot("main-window-maximised");

  // Normal size: 1000 x 700 in the middle of the work area, the buttons laid out for it.
  ClickButton(TitleButton::kRestore);
  const GdkRectangle normal{kWorkArea.x + (kWorkArea.width - kNormalWidth) / 2,
                            kWorkArea.y + (kWorkArea.height - kNormalHeight) / 2, kNormalWidth, kNormalHeight};
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), normal); }));
  ExpectButtonsLaidOut(false);
  EXPECT_TRUE(PictureShows(211, OnMainWindow(512, 3)));
  EXPECT_TRUE(PictureShows(207, OnMainWindow(972, 3)));
  ASSERT_TRUE(game_page::Locate(GameArea()).found);
  ExpectGameWindowPlaced(false);
  Screenshot("main-window-normal");

  // Fullscreen from there: the whole screen, no strip, no buttons, the game from the top.
  ClickButton(TitleButton::kFullScreen);
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kScreen); }));
  // The page, laid out again for the whole width, starts at the top of the screen.
  ASSERT_TRUE(PumpUntil([&] {
    const game_page::Layout page = game_page::Locate(kScreen, 1000);
    return page.found && page.serviceButton.y < 40 && page.serviceButton.x > kScreen.width - 100;
  }));
  ExpectGameWindowPlaced(true);
  for (const ButtonPicture& button : VisibleButtons(true)) {
    const GdkRectangle place = TitleButtonPlace(button.id, kScreen.width);
    EXPECT_FALSE(PictureShows(button.normalPng, {place.x, place.y})) << static_cast<int>(button.id);
  }
  Screenshot("main-window-fullscreen");

  // F11 leaves fullscreen for the maximised mode, not for the size before it.
  Xdotool({"key", "F11"});
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kWorkArea); }));
  ExpectButtonsLaidOut(true);
  ExpectGameWindowPlaced(false);
  Xdotool({"key", "F11"});
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kScreen); }));
  Xdotool({"key", "F11"});
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kWorkArea); }));
  ExpectButtonsLaidOut(true);

  // F10 hides and shows it where it was; the game goes on inside.
  Xdotool({"key", "F10"});
  ASSERT_TRUE(PumpUntil([&] { return !IsShown(mainWindow_); }));
  Xdotool({"key", "F10"});
  ASSERT_TRUE(PumpUntil([&] { return IsShown(mainWindow_); }));
  EXPECT_TRUE(SameRect(WindowRect(mainWindow_), kWorkArea));
  ASSERT_TRUE(game_page::Locate(GameArea()).found);
  ExpectGameWindowPlaced(false);
}

TEST_F(LauncherJourney, TheStripDragsTheWindowInNormalSizeOnlyAndADoubleClickSwitchesSize) {
  // Drags the strip by (-100, +50) from a point between the server name and the buttons, nudging the
  // pointer at the end point until the move has taken hold (or for long enough to tell).
  const auto drag = [&] {
    const GdkRectangle start = WindowRect(mainWindow_);
    const GdkPoint grip = OnMainWindow(450, 15);
    Xdotool({"mousemove", At(grip.x), At(grip.y), "mousedown", "1"});
    for (int attempt = 0; attempt < 40; ++attempt) {
      Xdotool({"mousemove", At(grip.x - 99 - attempt % 2), At(grip.y + 50), "mousemove", At(grip.x - 100),
               At(grip.y + 50)});
      const GdkRectangle now = WindowRect(mainWindow_);
      if (now.x == start.x - 100 && now.y == start.y + 50) break;
    }
    Xdotool({"mouseup", "1"});
  };
  const auto doubleClickStrip = [&] {
    // Far enough from the last click not to count as a third one.
    gui_test::PumpFor(800);
    const GdkPoint grip = OnMainWindow(450, 15);
    Xdotool({"mousemove", At(grip.x), At(grip.y), "click", "--repeat", "2", "--delay", "80", "1"});
  };
  drag();
  gui_test::PumpFor(500);
  EXPECT_TRUE(SameRect(WindowRect(mainWindow_), kWorkArea));

  doubleClickStrip();
  const GdkRectangle normal{kWorkArea.x + (kWorkArea.width - kNormalWidth) / 2,
                            kWorkArea.y + (kWorkArea.height - kNormalHeight) / 2, kNormalWidth, kNormalHeight};
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), normal); }));
  ExpectButtonsLaidOut(false);
  drag();
  const GdkRectangle dragged{normal.x - 100, normal.y + 50, kNormalWidth, kNormalHeight};
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), dragged); }));

  doubleClickStrip();
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kWorkArea); }));
  ExpectButtonsLaidOut(true);
  // Back to the normal size where it was dragged to.
  doubleClickStrip();
  ASSERT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), dragged); }));
  ExpectGameWindowPlaced(false);
}

TEST_F(LauncherJourney, KeysReachTheGameAndReloadsGoBackToTheStartAddress) {
  const int loads = game_page::CountGamePageLoads(simulator_.Log());
  // Tab and Enter reach the page: its first link is followed (and traced); Escape closes nothing.
  Xdotool({"key", "Tab", "Return", "Escape"});
  ASSERT_TRUE(launcher_->WaitForStderr("单击事件:" + simulator_.base() + "/help", 20000)) << launcher_->Stderr();
  ASSERT_TRUE(PumpUntil([&] { return simulator_.Log().find("GET /help") != std::string::npos; }));
  EXPECT_TRUE(IsShown(mainWindow_));
  EXPECT_FALSE(ProcessGone(host_));

  // F5 in the game reloads the start address, not the page the player went to.
  Xdotool({"key", "F5"});
  ASSERT_TRUE(WaitForGamePageLoads(loads + 1));
  ClickButton(TitleButton::kRefresh);
  ASSERT_TRUE(WaitForGamePageLoads(loads + 2));

  // Letters too: P pauses a running game, which then shows its pause banner.
  const GdkRectangle area = GameArea();
  ClickAt({area.x + 200, area.y + 300});  // starts the game
  Xdotool({"key", "p"});
  ASSERT_TRUE(PumpUntil([&] {
    const platform::SurfacePtr shot = gui_test::GrabScreen(area);
    int banner = 0;
    for (int y = 0; y < area.height; y += 2) {
      for (int x = 0; x < area.width; x += 2) {
        if (gui_test::Near(gui_test::PixelOf(shot.get(), x, y), {216, 220, 239}, 6)) ++banner;
      }
    }
    return banner >= 10;
  })) << "the pause banner did not show";
  Screenshot("main-window-game-paused");
  EXPECT_TRUE(IsShown(mainWindow_));
}

TEST_F(LauncherJourney, SelectServerRestartsTheLauncherAtTheLogin) {
  ClickButton(TitleButton::kSelectServer);
  AnswerPrompt("选服", kPromptOk);
  ASSERT_EQ(launcher_->WaitForExit(30000), 0);
  EXPECT_FALSE(IsShown(mainWindow_));
  ASSERT_TRUE(PumpUntil([&] { return ProcessGone(host_); }));
  // A new launcher, with the login screen of a normal start.
  ASSERT_TRUE(PumpUntil([&] {
    const std::string log = launcher_->Stderr();
    return log.find("role=launcher") != log.rfind("role=launcher");
  }));
  EXPECT_TRUE(WaitForLoginScreen());
}

// The file the launcher runs from is deleted (an update by another launcher, a package manager):
// server re-selection still starts a launcher, and that one still starts its game host.
TEST_F(LauncherJourney, ALauncherWhoseFileIsGoneStillRestartsAndStartsItsGame) {
  ASSERT_EQ(unlink(LauncherCopy().c_str()), 0);
  ClickButton(TitleButton::kSelectServer);
  AnswerPrompt("选服", kPromptOk);
  ASSERT_EQ(launcher_->WaitForExit(30000), 0);
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  LogIn();
  // Started from the running image, still listed under the program's own name.
  for (pid_t pid : ProcessesWith(LauncherCopy())) {
    EXPECT_EQ(ReadFile("/proc/" + std::to_string(pid) + "/comm"), "veltrisk\n");
  }
  // Named by this test's own copy: other tests run game hosts of their own copies.
  EXPECT_EQ(ProcessesWith(LauncherCopy() + "\" -standbyHost").size(), 1u);
  EXPECT_EQ(LoadedGameAddress(), LoginGameAddress());
}

// Any program on the display can send our windows messages; the launcher and its game host take
// none: what they say to each other goes on their own link.
TEST_F(LauncherJourney, MessagesFromOtherProgramsAreIgnored) {
  platform::Dialog decoy;
  ASSERT_TRUE(decoy.Create());

  // The command of "退出" as another program would number it (WM_COMMAND, 32777): were it taken,
  // the exit question would open inside the handler, before the answer came back.
  EXPECT_EQ(platform::SendMessage(mainWindow_, 0x0111, 32777, 0), 0);
  EXPECT_TRUE(Xdotool({"search", "--name", "^关闭提示$"}).empty());

  // A window of this process claims to be the game, and so does every window of the game host:
  // the refresh still reloads the real game.
  EXPECT_EQ(platform::SendMessage(mainWindow_, WM_GAMEWND_ATTACHED, static_cast<long>(decoy.handle()), 0), 0);
  const std::vector<unsigned long> hostWindows = TopWindowsOf(host_);
  ASSERT_FALSE(hostWindows.empty());
  for (const unsigned long window : hostWindows) {
    EXPECT_EQ(platform::SendMessage(mainWindow_, WM_GAMEWND_ATTACHED, static_cast<long>(window), 0), 0);
    // Nor does the game host take the main window's words from anyone else.
    for (const unsigned message : {WM_GAMEWND_RELOAD, WM_GAMEWND_CLEAR_CACHES, platform::WM_CLOSE}) {
      EXPECT_EQ(platform::SendMessage(window, message, 0, 0), 0);
    }
  }
  // Nor may another window say the game's page went fullscreen: the window keeps its place.
  const GdkRectangle before = gui_test::WindowRect(mainWindow_);
  EXPECT_EQ(platform::SendMessage(mainWindow_, WM_GAMEWND_FULLSCREEN, 1, static_cast<long>(decoy.handle())), 0);
  const int loads = game_page::CountGamePageLoads(simulator_.Log());
  ClickButton(TitleButton::kRefresh);
  ASSERT_TRUE(WaitForGamePageLoads(loads + 1));
  EXPECT_EQ(game_page::CountGamePageLoads(simulator_.Log()), loads + 1);
  EXPECT_TRUE(gui_test::SameRect(gui_test::WindowRect(mainWindow_), before));
  EXPECT_FALSE(ProcessGone(host_));
  EXPECT_TRUE(launcher_->Running());
  EXPECT_TRUE(IsShown(mainWindow_));
}

// Another program floods the main window while it waits on the game host (stopped here, so it
// cannot answer): the wait ends at its deadline, and the window goes on with the player's steps.
TEST_F(LauncherJourney, AFloodOfMessagesHoldsNeitherTheWindowNorItsWaits) {
  const auto flooder = StartChannelFlood("message", {mainWindow_});
  kill(host_, SIGSTOP);
  ClickButton(TitleButton::kFullScreen);
  const bool fullscreen = PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kScreen); }, 20000);
  EXPECT_TRUE(flooder->Running());
  kill(host_, SIGCONT);
  ASSERT_TRUE(fullscreen);
  Xdotool({"key", "F11"});
  EXPECT_TRUE(PumpUntil([&] { return SameRect(WindowRect(mainWindow_), kWorkArea); }, 20000));
  EXPECT_TRUE(flooder->Running());
}

TEST_F(LauncherJourney, OnlyAConfirmedExitEndsTheLauncherAndTheGame) {
  ClickButton(TitleButton::kClose);
  AnswerPrompt("关闭提示", kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return Xdotool({"search", "--onlyvisible", "--name", "^关闭提示$"}).empty(); }));
  EXPECT_TRUE(launcher_->Running());
  EXPECT_TRUE(IsShown(mainWindow_));
  EXPECT_FALSE(ProcessGone(host_));

  ClickButton(TitleButton::kClose);
  AnswerPrompt("关闭提示", kPromptOk);
  EXPECT_EQ(launcher_->WaitForExit(30000), 0);
  EXPECT_TRUE(PumpUntil([&] { return ProcessGone(host_); }));
}

TEST_F(LauncherJourney, TheGameHostEndsSoonAfterTheLauncherIsKilled) {
  const auto killed = std::chrono::steady_clock::now();
  kill(launcher_->pid(), SIGKILL);
  int status = -1;
  bool ended = false;
  // The game host is our orphan now.
  ASSERT_TRUE(PumpUntil([&] { return ended = ended || waitpid(host_, &status, WNOHANG) == host_; }, 10000));
  const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - killed).count();
  std::printf("game host ended %.2f s after the launcher\n", seconds);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

}  // namespace
