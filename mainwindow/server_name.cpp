/*
 * Finds the server's name by decoding the whole address first and searching the decoded text, so
 * an escaped marker is found and an escaped slash ends the name too.
 */
#include "mainwindow/server_name.h"

#include <glib.h>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string PercentDecodeForDisplay(std::string_view address) {
  std::string bytes;
  bytes.reserve(address.size());
  for (std::size_t i = 0; i < address.size(); ++i) {
    // Both digits must lie inside the address: in "%41" the last index is 2, below the size of 3,
    // and the byte becomes 4 * 16 + 1 = 65, "A". A "%" without two digits after it is kept as it
    // is.
    if (address[i] == '%' && i + 2 < address.size()) {
      const int high = HexValue(address[i + 1]);
      const int low = HexValue(address[i + 2]);
      if (high >= 0 && low >= 0) {
        bytes += static_cast<char>(high * 16 + low);
        i += 2;
        continue;
      }
    }
    bytes += address[i];
  }
  gchar* valid = g_utf8_make_valid(bytes.data(), static_cast<gssize>(bytes.size()));
  std::string text(valid);
  g_free(valid);
  return text;
}

std::string DeriveServerName(std::string_view gameUrl) {
  const std::string decoded = PercentDecodeForDisplay(gameUrl);
  const std::size_t marker = decoded.find("svname");
  if (marker == std::string::npos) return {};
  std::size_t start = marker + 6;
  if (start >= decoded.size()) return {};
  // One character after the marker is skipped, however many bytes it takes.
  start = static_cast<std::size_t>(g_utf8_next_char(decoded.c_str() + start) - decoded.c_str());
  std::string name = decoded.substr(start);
  const std::size_t slash = name.find('/');
  if (slash != std::string::npos) name.erase(slash);
  return name;
}
