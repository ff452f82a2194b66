// Hotkey texts from the settings file, and system-wide hotkeys fired by real key presses.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include "mainwindow/hotkey_parser.h"
#include "platform/global_hotkeys.h"
#include "platform/main_loop_wait.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_display.h"

using namespace testing_support;

TEST(HotKeyParser, TableHasEveryNamedKey) {
  const CHotKeyParser parser;
  EXPECT_EQ(parser.table().size(), 88u);
  for (const auto& [name, code] : parser.table()) {
    EXPECT_NE(platform::KeySymForKeyCode(code), 0u) << name << " has no X key";
  }
}

TEST(HotKeyParser, ParsesSettingTexts) {
  const CHotKeyParser parser;
  const struct {
    const char* text;
    ParsedHotKey expected;
  } cases[] = {
      {"F10", {0, 121}},         {"F11", {0, 122}},          {"Ctrl+Shift+A", {6, 65}},
      {"Shift+Ctrl+A", {6, 65}}, {"Alt+Ctrl+Num+", {3, 0}},  {"ctrl+a", {0, 0}},
      {"Ctrl+Win+Delete", {2, 46}}, {"Ctrl+", {2, 0}},       {"+", {0, 0}},
      {"Alt", {0, 18}},          {"Ctrl+Ctrl+1", {2, 49}},   {"", {0, 0}},
      {"Num+", {0, 0}},          {"NumDel", {0, 110}},       {"\\", {0, 220}},
      {"0", {0, 48}},            {"f10", {0, 0}},            {"Alt+Shift+Num9", {5, 105}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parser.ParseHotKey(c.text), c.expected) << c.text;
  }
}

class GlobalHotkeysTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
  XvfbDisplay display_;
};

TEST_F(GlobalHotkeysTest, RealKeyPressesFireTheirIds) {
  std::vector<int> fired;
  platform::GlobalHotkeys hotkeys([&](int id) { fired.push_back(id); });
  ASSERT_TRUE(hotkeys.Register(2, 0, 121));                                      // F10
  ASSERT_TRUE(hotkeys.Register(3, hotkey_modifier::kControl | hotkey_modifier::kShift, 65));  // Ctrl+Shift+A
  EXPECT_FALSE(hotkeys.Register(4, 0, 0));  // key outside the table: never a grab of every key

  auto press = [&](const char* keys, std::size_t expectedCount) {
    ASSERT_EQ(RunToEnd({"xdotool", "key", keys}), 0);
    platform::RunMainContextUntil([&] { return fired.size() >= expectedCount; }, 5000);
  };
  press("F10", 1);
  press("ctrl+shift+a", 2);
  press("ctrl+a", 2);  // without Shift it is not the hotkey
  EXPECT_EQ(fired, (std::vector<int>{2, 3}));

  hotkeys.Unregister(2);
  press("F10", 3);
  EXPECT_EQ(fired.size(), 2u);
}
