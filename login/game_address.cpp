/*
 * Tests an address by plain text search: the scheme ignores case, the marker may stand anywhere
 * but must match exactly.
 */
#include "login/game_address.h"

#include <glib.h>

bool CarriesLoginMarker(const std::string& address) { return address.find("play_gamecode") != std::string::npos; }

bool IsGameAddress(const std::string& address) {
  const bool web = g_ascii_strncasecmp(address.c_str(), "http://", 7) == 0 ||
                   g_ascii_strncasecmp(address.c_str(), "https://", 8) == 0;
  return web && CarriesLoginMarker(address);
}
