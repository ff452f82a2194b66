// The boss key never loses the window: where neither a tray icon nor the boss hotkey could bring
// a hidden window back (GNOME without a tray extension, an empty "screentoggle", the key held by
// another program), the boss-key button minimises the window instead, and the taskbar brings
// the game back. A real window manager (openbox) does the minimising and the restoring.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <memory>

#include "mainwindow/title_buttons.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using gui_test::PumpUntil;
using gui_test::WindowRect;
using gui_test::Xdotool;
using namespace testing_support;

namespace {

std::string Property(unsigned long window, const std::string& name) {
  std::string answer;
  RunToEnd({"xprop", "-id", std::to_string(window), name}, &answer);
  return answer;
}

bool Iconic(unsigned long window) { return Property(window, "WM_STATE").find("Iconic") != std::string::npos; }

// A client of its own holding F10 on the whole screen, as another program's shortcut would.
class KeyHeldElsewhere {
 public:
  KeyHeldElsewhere() : display_(XOpenDisplay(nullptr)) {
    XGrabKey(display_, XKeysymToKeycode(display_, XK_F10), 0, DefaultRootWindow(display_), False, GrabModeAsync,
             GrabModeAsync);
    XSync(display_, False);
  }
  ~KeyHeldElsewhere() { XCloseDisplay(display_); }
  KeyHeldElsewhere(const KeyHeldElsewhere&) = delete;
  KeyHeldElsewhere& operator=(const KeyHeldElsewhere&) = delete;

 private:
  Display* display_;
};

class BossKey : public LauncherSession {
 protected:
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override { KillLauncher(); }

  void ClickBossButton() {
    const GdkRectangle place = TitleButtonPlace(TitleButton::kBossKey, WindowRect(mainWindow_).width);
    gui_test::ClickAt(OnMainWindow(place.x + place.width / 2, place.y + place.height / 2));
    // Away from the button, so its tooltip does not cover the game when the window comes back.
    Xdotool({"mousemove", "800", "850"});
  }

  // No tray runs. After the login (the hotkeys are read then) with `screentoggle` as the boss key's
  // setting, a window manager comes to minimise and restore; the boss-key button minimises the
  // window, and the taskbar's click shows the game again.
  void ExpectMinimisedAndBroughtBack(const std::string& screentoggle, const std::string& shot) {
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    // The first run has written the settings by now.
    const std::string settings = ProcessHome().AppDataFolder() + "res/systemset.ini";
    std::string text = ReadFile(settings);
    const std::size_t line = text.find("screentoggle=");
    ASSERT_NE(line, std::string::npos) << text;
    text.replace(line, text.find("\r\n", line) - line, "screentoggle=" + screentoggle);
    WriteFile(settings, text);
    LogIn();

    ChildProcess windowManager("openbox", {"openbox"});
    // Generous bounds: on a busy machine the window manager and the repaints come late.
    ASSERT_TRUE(PumpUntil([&] { return Property(mainWindow_, "WM_STATE").find("Normal") != std::string::npos; },
                          60000));

    // A window manager that has only just taken the window over can let a click go by while it
    // settles on a busy machine: a player clicks again, and so does the test.
    int clicks = 0;
    bool iconic = false;
    while (!iconic && clicks < 6) {
      ++clicks;
      ClickBossButton();
      iconic = PumpUntil([&] { return Iconic(mainWindow_); }, 10000);
    }
    ASSERT_TRUE(iconic) << clicks << " clicks\n" << launcher_->Stderr();
    EXPECT_FALSE(gui_test::IsShown(mainWindow_));
    // Nothing is reported to the player: no message box comes.
    EXPECT_TRUE(Xdotool({"search", "--onlyvisible", "--name", "^(关闭提示|温馨提示)$"}).empty());

    // The taskbar's click: the window manager activates the window.
    Xdotool({"windowactivate", std::to_string(mainWindow_)});
    ASSERT_TRUE(PumpUntil([&] { return gui_test::IsShown(mainWindow_) && !Iconic(mainWindow_); }, 60000));
    EXPECT_TRUE(PumpUntil([&] { return game_page::Locate(GameArea()).found; }, 60000));
    gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), shot);
  }
};

TEST_F(BossKey, WithAnEmptySettingAndNoTrayTheButtonMinimises) {
  ExpectMinimisedAndBroughtBack("", "boss-key-restored");
}

TEST_F(BossKey, WithTheKeyHeldByAnotherProgramAndNoTrayTheButtonMinimises) {
  const KeyHeldElsewhere holder;
  ExpectMinimisedAndBroughtBack("F10", "boss-key-restored-key-held");
}

}  // namespace
