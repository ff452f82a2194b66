/*
 * Reduces an address to its web site and looks that up among the sites of three configured
 * addresses, reduced the same way.
 */
#include "base/platform_sites.h"

#include <algorithm>
#include <vector>

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/web_site.h"

std::string GameSiteAddress() { return VELTRISK_GAME_SITE_URL; }

bool IsOnPlatformSites(const std::string& address) {
  // Built on the first call and kept until the process ends; a second thread calling meanwhile
  // waits for it.
  static const std::vector<std::string> platformSites = [] {
    std::vector<std::string> sites;
    for (const std::string& platformAddress :
         {platform::LoadResourceString(string_id::kGamePageAddress), GameSiteAddress(),
          platform::LoadResourceString(string_id::kVersionServiceAddress)}) {
      if (std::string site = platform::WebSiteOf(platformAddress); !site.empty()) sites.push_back(std::move(site));
    }
    return sites;
  }();
  const std::string site = platform::WebSiteOf(address);
  return !site.empty() && std::find(platformSites.begin(), platformSites.end(), site) != platformSites.end();
}
