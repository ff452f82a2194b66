#pragma once
// The game host's share of the cookie import (app/sync_cookie_import.h): a login another program
// handed over as one cookie line ("a=1; b=2"), set in the web session for the game site's address.
// A piece the store already holds, word for word, is not set again.

#include <string>

void ImportCookieLine(const std::string& siteAddress, const std::string& line);
