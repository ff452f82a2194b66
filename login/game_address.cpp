#include "login/game_address.h"

#include "base/platform_sites.h"

bool CarriesLoginMarker(const std::string& address) { return address.find("play_gamecode") != std::string::npos; }

bool IsGameAddress(const std::string& address) { return CarriesLoginMarker(address) && IsOnPlatformSites(address); }
