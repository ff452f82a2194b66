/*
 * Splits a cookie line at its semicolons and stores the pieces that the site's cookies, read once
 * before the loop, do not contain.
 */
#include "gamehost/cookie_line_import.h"

#include <string_view>

#include "platform/engine/cookie_store.h"
#include "platform/text_rules.h"

void ImportCookieLine(const std::string& siteAddress, const std::string& line) {
  if (line.empty()) return;
  const std::string current = platform::CookiesForAddress(siteAddress);
  std::string_view rest = line;
  for (;;) {
    const std::size_t separator = rest.find(';');
    const std::string_view piece = rest.substr(0, separator);
    if (current.find(piece) == std::string::npos) {
      platform::SetCookie(siteAddress, platform::TrimWhiteSpace(piece));
    }
    // Without a further semicolon, substr has already taken everything left as the last piece.
    if (separator == std::string_view::npos) break;
    rest.remove_prefix(separator + 1);
  }
}
