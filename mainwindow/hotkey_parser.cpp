/*
 * Turns a combination such as "Ctrl+Shift+A" into a modifier mask and one key symbol. The parser
 * takes off the tokens before each "+", collecting modifiers, and looks up what remains in a name
 * table built once.
 */
#include "mainwindow/hotkey_parser.h"

#include <gdk/gdk.h>

namespace {

std::map<std::string, unsigned, std::less<>> MakeKeyNames() {
  std::map<std::string, unsigned, std::less<>> names = {
      {"Alt", GDK_KEY_Alt_L},         {"Ctrl", GDK_KEY_Control_L},   {"Shift", GDK_KEY_Shift_L},
      {"Space", GDK_KEY_space},       {"PageUp", GDK_KEY_Prior},     {"PageDown", GDK_KEY_Next},
      {"End", GDK_KEY_End},           {"Home", GDK_KEY_Home},        {"Left", GDK_KEY_Left},
      {"Up", GDK_KEY_Up},             {"Right", GDK_KEY_Right},      {"Down", GDK_KEY_Down},
      {"Insert", GDK_KEY_Insert},     {"Delete", GDK_KEY_Delete},    {";", GDK_KEY_semicolon},
      {"+", GDK_KEY_equal},           {",", GDK_KEY_comma},          {"-", GDK_KEY_minus},
      {".", GDK_KEY_period},          {"/", GDK_KEY_slash},          {"`", GDK_KEY_grave},
      {"[", GDK_KEY_bracketleft},     {"\\", GDK_KEY_backslash},     {"]", GDK_KEY_bracketright},
      {"'", GDK_KEY_apostrophe},      {"Num*", GDK_KEY_KP_Multiply}, {"Num+", GDK_KEY_KP_Add},
      {"Num-", GDK_KEY_KP_Subtract},  {"NumDel", GDK_KEY_KP_Decimal}, {"Num/", GDK_KEY_KP_Divide},
  };
  // These key symbols are consecutive, so an offset is enough: i = 11 names "F12" and gives
  // GDK_KEY_F1 + 11.
  for (unsigned i = 0; i < 12; ++i) names["F" + std::to_string(i + 1)] = GDK_KEY_F1 + i;
  for (unsigned i = 0; i < 10; ++i) {
    names[std::string(1, static_cast<char>('0' + i))] = GDK_KEY_0 + i;
    names["Num" + std::to_string(i)] = GDK_KEY_KP_0 + i;
  }
  // The key, whatever the Shift and CapsLock state: its lower-case symbol.
  for (char letter = 'A'; letter <= 'Z'; ++letter) names[std::string(1, letter)] = GDK_KEY_a + (letter - 'A');
  return names;
}

}  // namespace

const std::map<std::string, unsigned, std::less<>>& KeyNames() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const auto names = MakeKeyNames();
  return names;
}

HotKey ParseHotKey(std::string_view text) {
  HotKey key;
  // "Ctrl+Shift+A" loses "Ctrl+", then "Shift+", and leaves "A", which the table maps to
  // GDK_KEY_a.
  for (std::size_t plus; (plus = text.find('+')) != std::string_view::npos;) {
    const std::string_view token = text.substr(0, plus);
    if (token == "Alt") key.modifiers |= GDK_MOD1_MASK;
    else if (token == "Ctrl") key.modifiers |= GDK_CONTROL_MASK;
    else if (token == "Shift") key.modifiers |= GDK_SHIFT_MASK;
    text.remove_prefix(plus + 1);
  }
  // An unknown or empty key part leaves the symbol 0 but keeps the modifiers already collected:
  // "Ctrl+Foo" gives GDK_CONTROL_MASK with 0.
  if (const auto found = KeyNames().find(text); found != KeyNames().end()) key.keysym = found->second;
  return key;
}
