// Hotkey texts from the settings file, read into modifiers and key codes.
#include <gtest/gtest.h>

#include "mainwindow/hotkey_parser.h"
#include "platform/global_hotkeys.h"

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
