#pragma once
// Key combinations as the settings file writes them ("F10", "Ctrl+Shift+A") turned into modifier
// flags and a key code of the key-name table.

#include <map>
#include <string>
#include <string_view>

namespace hotkey_modifier {
inline constexpr unsigned kAlt = 1;
inline constexpr unsigned kControl = 2;
inline constexpr unsigned kShift = 4;
}  // namespace hotkey_modifier

struct ParsedHotKey {
  unsigned modifiers = 0;
  unsigned keyCode = 0;  // 0: the key part is not in the table
  bool operator==(const ParsedHotKey&) const = default;
};

class CHotKeyParser {
 public:
  CHotKeyParser();
  // Never fails: tokens before the last "+" that are not Alt, Ctrl or Shift are skipped, and a
  // key part outside the table gives key code 0. Names are case-sensitive.
  ParsedHotKey ParseHotKey(std::string_view text) const;

  const std::map<std::string, unsigned>& table() const { return m_mapKeys; }

 private:
  std::map<std::string, unsigned> m_mapKeys;
};
