// Hotkey texts from the settings file, read into modifiers and X key symbols.
#include <gtest/gtest.h>

#include <gdk/gdk.h>
#include <set>

#include "mainwindow/hotkey_parser.h"

TEST(HotKeyParser, TableHasEveryNamedKey) {
  // Pins the table's size: adding or removing a name means changing this count too.
  EXPECT_EQ(KeyNames().size(), 88u);
  // A set drops repeats, so two names sharing one key symbol leave it smaller than the table.
  std::set<unsigned> keysyms;
  for (const auto& [name, keysym] : KeyNames()) {
    EXPECT_NE(gdk_keyval_name(keysym), nullptr) << name << " has no X key";
    keysyms.insert(keysym);
  }
  EXPECT_EQ(keysyms.size(), KeyNames().size()) << "two names for one key";
}

TEST(HotKeyParser, ParsesSettingTexts) {
  constexpr unsigned kAlt = GDK_MOD1_MASK;
  constexpr unsigned kCtrl = GDK_CONTROL_MASK;
  constexpr unsigned kShift = GDK_SHIFT_MASK;
  // Expected values are modifiers, then key symbol, with 0 for none. Names match by exact case, so
  // "f10" gives nothing. An unknown part is skipped and the rest kept: "Ctrl+Win+Delete" yields
  // Ctrl with Delete. As '+' separates parts, "Alt+Ctrl+Num+" keeps its modifiers but has no key.
  const struct {
    const char* text;
    HotKey expected;
  } cases[] = {
      {"F10", {0, GDK_KEY_F10}},
      {"F11", {0, GDK_KEY_F11}},
      {"Ctrl+Shift+A", {kCtrl | kShift, GDK_KEY_a}},
      {"Shift+Ctrl+A", {kCtrl | kShift, GDK_KEY_a}},
      {"Alt+Ctrl+Num+", {kAlt | kCtrl, 0}},
      {"ctrl+a", {0, 0}},
      {"Ctrl+Win+Delete", {kCtrl, GDK_KEY_Delete}},
      {"Ctrl+", {kCtrl, 0}},
      {"+", {0, 0}},
      {"Alt", {0, GDK_KEY_Alt_L}},
      {"Ctrl+Ctrl+1", {kCtrl, GDK_KEY_1}},
      {"", {0, 0}},
      {"Num+", {0, 0}},
      {"NumDel", {0, GDK_KEY_KP_Decimal}},
      {"\\", {0, GDK_KEY_backslash}},
      {"0", {0, GDK_KEY_0}},
      {"f10", {0, 0}},
      {"Alt+Shift+Num9", {kAlt | kShift, GDK_KEY_KP_9}},
      {"PageUp", {0, GDK_KEY_Page_Up}},
      {"'", {0, GDK_KEY_apostrophe}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseHotKey(c.text), c.expected) << c.text;
  }
}
