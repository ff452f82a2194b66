#pragma once
// Key combinations as the settings file writes them ("F10", "Ctrl+Shift+A"), read through one
// table from a key name to its X key symbol; the modifiers as X (and GDK) modifier masks.
//
//   const HotKey key = ParseHotKey(ReadSetting("Setting", "fullscreen", ""));
//   platform::GlobalHotkey fullScreen(key.modifiers, key.keysym, [] { ... });

#include <map>
#include <string>
#include <string_view>

struct HotKey {
  unsigned modifiers = 0;  // GDK_MOD1_MASK (Alt), GDK_CONTROL_MASK, GDK_SHIFT_MASK
  unsigned keysym = 0;     // 0: the key part is not in the table
  bool operator==(const HotKey&) const = default;
};

// Never fails: tokens before the last "+" that are not Alt, Ctrl or Shift are skipped, and a key
// part outside the table gives key symbol 0. Names are case-sensitive.
HotKey ParseHotKey(std::string_view text);

// The key-name table: every name the settings may use, with its X key symbol.
const std::map<std::string, unsigned, std::less<>>& KeyNames();
