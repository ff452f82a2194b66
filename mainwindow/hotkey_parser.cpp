#include "mainwindow/hotkey_parser.h"

CHotKeyParser::CHotKeyParser() {
  m_mapKeys = {
      {"Alt", 18},     {"Ctrl", 17},  {"Shift", 16},  {"Space", 32},   {"PageUp", 33},
      {"PageDown", 34}, {"End", 35},  {"Home", 36},   {"Left", 37},    {"Up", 38},
      {"Right", 39},   {"Down", 40},  {"Insert", 45}, {"Delete", 46},  {";", 186},
      {"+", 187},      {",", 188},    {"-", 189},     {".", 190},      {"/", 191},
      {"`", 192},      {"[", 219},    {"\\", 220},    {"]", 221},      {"'", 222},
      {"Num*", 106},   {"Num+", 107}, {"Num-", 109},  {"NumDel", 110}, {"Num/", 111},
  };
  for (unsigned i = 0; i < 12; ++i) m_mapKeys["F" + std::to_string(i + 1)] = 112 + i;
  for (unsigned i = 0; i < 10; ++i) {
    m_mapKeys[std::string(1, static_cast<char>('0' + i))] = '0' + i;
    m_mapKeys["Num" + std::to_string(i)] = 96 + i;
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) m_mapKeys[std::string(1, letter)] = static_cast<unsigned>(letter);
}

ParsedHotKey CHotKeyParser::ParseHotKey(std::string_view text) const {
  ParsedHotKey parsed;
  for (std::size_t plus; (plus = text.find('+')) != std::string_view::npos;) {
    const std::string_view token = text.substr(0, plus);
    if (token == "Alt") parsed.modifiers |= hotkey_modifier::kAlt;
    else if (token == "Ctrl") parsed.modifiers |= hotkey_modifier::kControl;
    else if (token == "Shift") parsed.modifiers |= hotkey_modifier::kShift;
    text.remove_prefix(plus + 1);
  }
  if (const auto found = m_mapKeys.find(std::string(text)); found != m_mapKeys.end()) {
    parsed.keyCode = found->second;
  }
  return parsed;
}
