// System-wide hotkeys fired by real key presses, and the keys the settings give the main window.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <optional>
#include <sstream>
#include <xcb/xcb.h>

#include "base/app_paths.h"
#include "mainwindow/tray_and_hotkeys.h"
#include "platform/global_hotkeys.h"
#include "platform/main_loop_wait.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

class GuiTest : public ::testing::Test {
 protected:
  void SetUp() override { gui_test::StartGui(); }
};
using GlobalHotkeyTest = GuiTest;
using TrayAndHotkeysTest = GuiTest;

TEST_F(GlobalHotkeyTest, RealKeyPressesRunTheirHandlers) {
  std::vector<std::string> fired;
  std::optional<platform::GlobalHotkey> f10;
  f10.emplace(0, GDK_KEY_F10, [&] { fired.push_back("F10"); });
  const platform::GlobalHotkey ctrlShiftA(GDK_CONTROL_MASK | GDK_SHIFT_MASK, GDK_KEY_a,
                                          [&] { fired.push_back("Ctrl+Shift+A"); });
  ASSERT_TRUE(f10->IsHeld());
  ASSERT_TRUE(ctrlShiftA.IsHeld());
  // A key outside the table: never a grab of every key.
  EXPECT_FALSE(platform::GlobalHotkey(0, 0, [&] { fired.push_back("any"); }).IsHeld());

  auto press = [&](const char* keys, std::size_t expectedCount) {
    ASSERT_EQ(RunToEnd({"xdotool", "key", keys}), 0);
    platform::RunMainContextUntil([&] { return fired.size() >= expectedCount; }, 5000);
  };
  press("F10", 1);
  press("ctrl+shift+a", 2);
  press("ctrl+a", 2);  // without Shift it is not the hotkey
  EXPECT_EQ(fired, (std::vector<std::string>{"F10", "Ctrl+Shift+A"}));

  f10.reset();
  press("F10", 3);
  EXPECT_EQ(fired.size(), 2u);
}

// Whether another program could still have a key combination ("ctrl+shift+z"): a grab of it from
// a connection of its own fails while this process holds it.
bool KeyIsHeld(const std::string& combination) {
  unsigned modifiers = 0;
  std::string key;
  std::istringstream parts(combination);
  for (std::string part; std::getline(parts, part, '+');) {
    if (part == "ctrl") {
      modifiers |= XCB_MOD_MASK_CONTROL;
    } else if (part == "shift") {
      modifiers |= XCB_MOD_MASK_SHIFT;
    } else if (part == "alt") {
      modifiers |= XCB_MOD_MASK_1;
    } else {
      key = part;
    }
  }
  Display* ours = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  XSync(ours, False);  // our own grabs and releases reach the server first
  const KeyCode code = XKeysymToKeycode(ours, XStringToKeysym(key.c_str()));
  xcb_connection_t* other = xcb_connect(nullptr, nullptr);
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
  xcb_generic_error_t* refused =
      xcb_request_check(other, xcb_grab_key_checked(other, 0, root, static_cast<std::uint16_t>(modifiers), code,
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
  const bool held = refused != nullptr;
  std::free(refused);
  xcb_disconnect(other);
  return held;
}

TEST_F(TrayAndHotkeysTest, TheSettingsDecideWhichKeysTheMainWindowHolds) {
  MakeFolders(ResourceFolder());
  const struct {
    const char* settings;
    std::vector<std::string> held;
    std::vector<std::string> free;
  } cases[] = {
      {"[Setting]\r\nscreentoggle=F10\r\nfullscreen=F11\r\n", {"F10", "F11"}, {"0", "a"}},
      // Empty: unregistered. Missing: never the bare "0" key taken from the whole desktop.
      {"[Setting]\r\nscreentoggle=\r\n", {}, {"F10", "F11", "0"}},
      {"", {}, {"0", "F10"}},
      // A key outside the table takes nothing, and certainly not every key.
      {"[Setting]\r\nscreentoggle=ctrl+a\r\nfullscreen=Ctrl+Shift+Z\r\n", {"ctrl+shift+z"}, {"ctrl+a", "a", "0"}},
  };
  for (const auto& c : cases) {
    WriteFile(SettingsFilePath(), c.settings);
    platform::Dialog window;
    TrayAndHotkeys shortcuts(window, {.trayMenu = {}, .bossKey = [] {}, .fullScreenKey = [] {}});
    shortcuts.RegisterHotkeys();
    for (const std::string& key : c.held) EXPECT_TRUE(KeyIsHeld(key)) << c.settings << key;
    for (const std::string& key : c.free) EXPECT_FALSE(KeyIsHeld(key)) << c.settings << key;
  }
}
