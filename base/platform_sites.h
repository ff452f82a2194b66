#pragma once
// The platform's own web sites: those of its login page (string 114), of the game site whose
// cookies a sync file may hand over (a build setting) and of the version service (string 191),
// each with every host under the same registrable domain (platform/web_site.h). Only an address
// on them may end the login or show in the game view.

#include <string>

// The game site's address, as the build set it.
std::string GameSiteAddress();

// Whether `address` is an http or https address on one of the platform's sites.
bool IsOnPlatformSites(const std::string& address);
