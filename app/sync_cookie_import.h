#pragma once
// Carries a login handed over by another program through the sync file into the shared cookie
// store, for the game site's address.

#include <string>

void ImportSyncCookies();

// The import itself, for a given sync file and site (the start-up uses the fixed ones).
void ImportSyncCookiesFrom(const std::string& syncFilePath, const std::string& siteAddress);
