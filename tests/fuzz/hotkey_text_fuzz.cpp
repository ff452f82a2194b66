// Any hotkey text from the settings file parses to a key of the table (or none) and known
// modifiers only.
#include <cstdint>
#include <cstdlib>
#include <gdk/gdk.h>
#include <string_view>

#include "mainwindow/hotkey_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const HotKey key = ParseHotKey(std::string_view(reinterpret_cast<const char*>(data), size));
  if ((key.modifiers & ~(GDK_MOD1_MASK | GDK_CONTROL_MASK | GDK_SHIFT_MASK)) != 0) std::abort();
  if (key.keysym != 0) {
    bool known = false;
    for (const auto& [name, keysym] : KeyNames()) known = known || keysym == key.keysym;
    if (!known) std::abort();
  }
  return 0;
}
