/*
 * Drives a launcher from its start through the login to the open main window, clicking and typing
 * with a simulated pointer and keyboard and reading the result off the screen. The order matters:
 * the desktop comes first, then the launcher, then the login screen, whose wait stores the panel's
 * corner that the login clicks are counted from. Logging in stores the main window's id, which the
 * game area and main window points need. Layout positions are multiplied by the scale, while
 * measured window rectangles are already device pixels.
 */
#include "tests/mainwindow/launcher_session.h"

#include <csignal>
#include <sys/prctl.h>

#include "mainwindow/title_bar_layout.h"
#include "tests/gamehost/game_page.h"
#include "tests/skin/gui_test_support.h"
#include "tests/skin/window_facts.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

// The login screen: the page's place in the panel, the account field's in the page.
constexpr GdkPoint kLoginPage{337, 175};
// Both points add up before scaling: the click goes to layout point (337 + 790, 175 + 119) =
// (1127, 294), which at scale 2 is 2254, 588 device pixels from the panel's corner.
constexpr GdkPoint kAccountField{790, 119};

}  // namespace

void LauncherSession::PrepareDesktop() {
  gui_test::StartGui(1600 * scale_, 900 * scale_);
  // Descendants of the launcher that lose their parent are handed to this process instead of init.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  gui_test::PublishWorkArea(WorkArea());
}

GdkRectangle LauncherSession::WorkArea() const {
  return {kJourneyWorkArea.x * scale_, kJourneyWorkArea.y * scale_, kJourneyWorkArea.width * scale_,
          kJourneyWorkArea.height * scale_};
}

std::string LauncherSession::LauncherCopy() const { return ProcessHome().root() + "/Downloads/veltrisk"; }

void LauncherSession::StartLauncher() {
  const std::string copy = LauncherCopy();
  MakeFolders(ProcessHome().root() + "/Downloads");
  ASSERT_EQ(RunToEnd({"cp", VeltriskExe(), copy}), 0);
  // The two addresses go into the copy before it starts, so the built executable keeps its own
  // strings.
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", copy, "114", simulator_.base() + "/client/gamecode/veltris/"}), 0);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", copy, "191", simulator_.base()}), 0);
  // Only the launcher (and what it starts) runs scaled; this process measures device pixels.
  if (scale_ != 1) setenv("GDK_SCALE", std::to_string(scale_).c_str(), 1);
  launcher_ = std::make_unique<ChildProcess>(copy, std::vector<std::string>{copy});
  unsetenv("GDK_SCALE");
}

bool LauncherSession::WaitForLoginScreen() {
  const unsigned long panel = gui_test::FindWindowByName("^Veltrisk登录器$", 60000);
  if (panel == 0) return false;
  const GdkRectangle place = gui_test::WindowRect(panel);
  panel_ = {place.x, place.y};
  // The simulator's page is blue where the panel's picture is brown.
  return gui_test::PumpUntil(
      [&] {
        // The probe lies 20 layout units inside the page's corner, 40 device pixels at scale 2,
        // and the margin of 15 keeps near-grey pixels from counting as blue.
        const gui_test::Rgb pixel = gui_test::PixelOf(
            gui_test::GrabScreen({OnPanel(kLoginPage.x + 20, 0).x, OnPanel(0, kLoginPage.y + 20).y, 1, 1}).get(), 0,
            0);
        return pixel.b > pixel.r + 15;
      },
      60000);
}

void LauncherSession::LogIn() {
  gui_test::ClickAt(OnPanel(kLoginPage.x + kAccountField.x, kLoginPage.y + kAccountField.y));
  gui_test::Xdotool({"type", "--delay", "30", "player1"});
  // Typed text goes to whatever has the focus, so the click must come first and Tab must come
  // between name and password.
  gui_test::Xdotool({"key", "Tab"});
  gui_test::Xdotool({"type", "--delay", "30", "secret"});
  gui_test::Xdotool({"key", "Return"});

  // The game host names the main window on its command line.
  const std::string marker = "role=game-host frameWnd=";
  ASSERT_TRUE(launcher_->WaitForStderr(marker, 60000)) << launcher_->Stderr();
  const std::string log = launcher_->Stderr();
  // stoul stops at the first character that is not a digit, so log text after the id does no harm.
  mainWindow_ = std::stoul(log.substr(log.find(marker) + marker.size()));
  ASSERT_TRUE(gui_test::PumpUntil([&] {
    return gui_test::SameRect(gui_test::WindowRect(mainWindow_), WorkArea()) && gui_test::IsShown(mainWindow_);
  })) << gui_test::WindowRect(mainWindow_).width << "x" << gui_test::WindowRect(mainWindow_).height;
  ASSERT_TRUE(game_page::Locate(GameArea()).found) << launcher_->Stderr();
}

void LauncherSession::KillLauncher() {
  // A negative pid signals the whole process group with that id, reaching the launcher's children
  // that stayed in it.
  if (launcher_) kill(-launcher_->pid(), SIGKILL);
}

void LauncherSession::AnswerPrompt(const std::string& title, GdkPoint answer) {
  const unsigned long prompt = gui_test::FindWindowByName("^" + title + "$");
  ASSERT_NE(prompt, 0UL);
  const GdkRectangle at = gui_test::WindowRect(prompt);
  gui_test::ClickAt({at.x + answer.x * scale_, at.y + answer.y * scale_});
}

GdkRectangle LauncherSession::GameArea() const {
  const GdkRectangle main = gui_test::WindowRect(mainWindow_);
  const int strip = kTitleStripHeight * scale_;
  return {main.x, main.y + strip, main.width, main.height - strip};
}

GdkPoint LauncherSession::OnMainWindow(int x, int y) const {
  const GdkRectangle main = gui_test::WindowRect(mainWindow_);
  return {main.x + x * scale_, main.y + y * scale_};
}

// Uses the corner stored when the login screen was awaited, whereas OnMainWindow measures its
// window afresh on each call.
GdkPoint LauncherSession::OnPanel(int x, int y) const { return {panel_.x + x * scale_, panel_.y + y * scale_}; }
