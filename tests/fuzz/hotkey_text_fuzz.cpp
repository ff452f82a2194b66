// Any hotkey text from the settings file parses to a key of the table (or none) and known
// modifiers only.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "mainwindow/hotkey_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const CHotKeyParser parser;
  const ParsedHotKey key = parser.ParseHotKey(std::string_view(reinterpret_cast<const char*>(data), size));
  using namespace hotkey_modifier;
  if ((key.modifiers & ~(kAlt | kControl | kShift)) != 0) std::abort();
  if (key.keyCode != 0) {
    bool known = false;
    for (const auto& [name, code] : parser.table()) known = known || code == key.keyCode;
    if (!known) std::abort();
  }
  return 0;
}
