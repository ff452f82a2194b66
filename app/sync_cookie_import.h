#pragma once
// Carries a login handed over by another program through the sync file into the web session's
// cookie store, for the game site's address. The launcher takes the file's line; its game host,
// the program's one engine, sets it (gamehost/cookie_line_import.h).

#include <string>

// The sync file's first line, the file then deleted; empty when there is none to take.
std::string TakeSyncCookieLine();

// The whole import in this process, for a given sync file and site.
void ImportSyncCookiesFrom(const std::string& syncFilePath, const std::string& siteAddress);
