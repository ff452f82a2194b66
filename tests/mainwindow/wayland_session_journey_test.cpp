// The journey in a Wayland session: the weston compositor, with XWayland serving the program's X11
// windows. The program runs on X11 there, and so do the engine's web processes it starts: none of
// them may come up on Wayland (where they complain of a missing seat on standard error).
//
// Weston's own window manager for X11 windows places every window itself and keeps it there (below
// its panel): the steps below find the windows where weston put them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

#include "mainwindow/title_buttons.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/weston_session.h"
#include "tests/support/window_facts.h"

using gui_test::PumpUntil;
using gui_test::Xdotool;
using namespace testing_support;

namespace {

constexpr GdkRectangle kScreen{0, 0, 1600, 900};
// The login popup: its size, and where the login page is in it.
constexpr int kPopupWidth = 1600;
constexpr int kPopupHeight = 800;
constexpr GdkPoint kLoginPage{337, 175};

GdkRectangle OnScreen(const GdkRectangle& area) {
  GdkRectangle visible{};
  gdk_rectangle_intersect(&area, &kScreen, &visible);
  return visible;
}

}  // namespace

class WaylandSessionJourney : public LauncherSession {
 protected:
  void SetUp() override {
    PrepareDesktop();
    session_ = std::make_unique<WestonSession>(kScreen.width, kScreen.height);
    session_->InSession([&] { StartLauncher(); });
  }
  void TearDown() override { KillLauncher(); }

  // The login popup, which holds the login page over the panel: the visible window of its size
  // that is not the panel.
  unsigned long LoginPopup(unsigned long panel) const {
    for (const unsigned long window : session_->VisibleWindowsNamed("^veltrisk$")) {
      const GdkRectangle place = session_->WindowRect(window);
      if (window != panel && place.width == kPopupWidth && place.height == kPopupHeight) return window;
    }
    return 0;
  }

  bool LoginPageShown() const {
    const gui_test::Rgb pixel = gui_test::PixelOf(
        gui_test::GrabScreen({panel_.x + kLoginPage.x + 20, panel_.y + kLoginPage.y + 20, 1, 1}).get(), 0, 0);
    return pixel.b > pixel.r + 15;
  }

  // Sends the login, at the popup's place as weston holds it then, until a main window is given.
  // A login whose keys went to the popup before weston had settled it and given it the keyboard
  // is sent again: the fields are typed over, so a second sending sends the same login.
  bool LoggedIn(unsigned long popup) {
    for (int attempt = 1; attempt <= 3; ++attempt) {
      WaitUntilSettled(popup);
      SubmitLogin();
      if (PumpUntil([&] { return !MainWindowsGiven().empty(); }, 20000)) return true;
      std::fprintf(stderr, "login %d at %d,%d gave no main window\n", attempt, panel_.x, panel_.y);
      gui_test::SaveScreenshot(gui_test::GrabScreen(kScreen).get(), "wayland-session-login-" + std::to_string(attempt));
    }
    return false;
  }

  // Until the window's place is the same on three looks in a row.
  void WaitUntilSettled(unsigned long window) {
    GdkRectangle last = session_->WindowRect(window);
    int same = 0;
    PumpUntil([&] {
      const GdkRectangle now = session_->WindowRect(window);
      same = gui_test::SameRect(now, last) ? same + 1 : 0;
      last = now;
      return same >= 3;
    }, 10000);
    panel_ = {last.x, last.y};
  }

  GdkRectangle MainWindowRect() const { return session_->WindowRect(mainWindow_); }

  // The game page's top bar inside the part of the game area the screen shows, `top` pixels
  // below the main window's top, waited for. Weston may still place the window meanwhile: its
  // place is asked again on every look.
  bool GamePageAt(int top) const {
    return PumpUntil(
        [&] {
          const GdkRectangle main = MainWindowRect();
          return game_page::Locate(OnScreen({main.x, main.y + top, main.width, main.height - top}), 0).found;
        },
        60000);
  }

  // The strip is brown where the page's top bar, in its place in fullscreen, is blue.
  bool StripShown() const {
    const GdkRectangle main = MainWindowRect();
    const gui_test::Rgb pixel =
        gui_test::PixelOf(gui_test::GrabScreen({main.x + 700, main.y + 15, 1, 1}).get(), 0, 0);
    return pixel.r >= pixel.b;
  }

  void ClickStripButton(TitleButton button) {
    const GdkRectangle main = MainWindowRect();
    const GdkRectangle place = TitleButtonPlace(button, main.width);
    gui_test::ClickAt({main.x + place.x + place.width / 2, main.y + place.y + place.height / 2});
    Xdotool({"mousemove", std::to_string(main.x + main.width / 3), "600"});
  }

  std::string LauncherAndGameHostOutput() const { return launcher_->Stderr(); }

  std::unique_ptr<WestonSession> session_;
};

TEST_F(WaylandSessionJourney, TheGamePlaysThroughTheStripAndTheHelpersStayOnX11) {
  // The login page, in the popup over the panel.
  const unsigned long panel = session_->FindWindowByName("^Veltrisk登录器$");
  ASSERT_NE(panel, 0UL) << LauncherAndGameHostOutput();
  unsigned long popup = 0;
  // Asked until found, once.
  ASSERT_TRUE(PumpUntil([&] { return popup != 0 || (popup = LoginPopup(panel)) != 0; }, 60000));
  // Its place is asked again until the page shows there: weston places it after it is shown.
  bool pageShown = false;
  const bool shown = PumpUntil(
      [&] {
        if (pageShown) return true;
        const GdkRectangle place = session_->WindowRect(popup);
        panel_ = {place.x, place.y};
        return pageShown = LoginPageShown();
      },
      60000);
  gui_test::SaveScreenshot(gui_test::GrabScreen(kScreen).get(), "wayland-session-login");
  ASSERT_TRUE(shown) << LauncherAndGameHostOutput();
  ASSERT_TRUE(LoggedIn(popup)) << LauncherAndGameHostOutput() << simulator_.Log();
  mainWindow_ = MainWindowsGiven().back();
  ASSERT_TRUE(PumpUntil([&] { return session_->IsShown(mainWindow_); }, 60000));

  // The game, below the strip.
  const bool gameShown = GamePageAt(kTitleStripHeight);
  gui_test::SaveScreenshot(gui_test::GrabScreen(kScreen).get(), "wayland-session-game");
  ASSERT_TRUE(gameShown) << LauncherAndGameHostOutput();

  // 全屏 and F11: the strip goes and the game starts at the window's top; F11 brings the strip back.
  EXPECT_TRUE(StripShown());
  ClickStripButton(TitleButton::kFullScreen);
  ASSERT_TRUE(PumpUntil([&] { return !StripShown(); }, 30000));
  ASSERT_TRUE(GamePageAt(0));
  gui_test::SaveScreenshot(gui_test::GrabScreen(kScreen).get(), "wayland-session-fullscreen");
  Xdotool({"key", "F11"});
  ASSERT_TRUE(PumpUntil([&] { return StripShown(); }, 30000));
  ASSERT_TRUE(GamePageAt(kTitleStripHeight));

  // 老板键: in a Wayland session the boss key reaches the program only while one of its windows
  // has the keyboard, and weston keeps no tray, so nothing could bring a hidden window back: the
  // window is minimised instead, which weston does not do for X11 windows. The game stays.
  ClickStripButton(TitleButton::kBossKey);
  gui_test::PumpFor(3000);
  EXPECT_TRUE(session_->IsShown(mainWindow_));
  ASSERT_TRUE(GamePageAt(kTitleStripHeight));

  // The normal size, then the close button and the question's 确定 end the program.
  ClickStripButton(TitleButton::kRestore);
  ASSERT_TRUE(PumpUntil([&] { return MainWindowRect().width < kScreen.width; }, 30000));
  ClickStripButton(TitleButton::kClose);
  const unsigned long prompt = session_->FindWindowByName("^关闭提示$");
  ASSERT_NE(prompt, 0UL);
  // Clicked where it is until it goes: weston may place it after it is shown.
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (!session_->IsShown(prompt)) return true;
        const GdkRectangle at = session_->WindowRect(prompt);
        gui_test::ClickAt({at.x + kPromptOk.x, at.y + kPromptOk.y});
        gui_test::PumpFor(1000);
        return false;
      },
      30000));
  EXPECT_EQ(launcher_->WaitForExit(30000), 0);

  // Standard error of the launcher, its game hosts and every web process they started.
  EXPECT_EQ(LauncherAndGameHostOutput().find("Gdk-CRITICAL"), std::string::npos) << LauncherAndGameHostOutput();
}
