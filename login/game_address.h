#pragma once
// The login's result is a navigation of the login page: the platform sends the player to the game
// at an address that carries the login marker "play_gamecode".

#include <string>

// Whether `address` carries the login marker (case matters). The login browser never goes there.
bool CarriesLoginMarker(const std::string& address);

// Whether a navigation to `address` means that the player has logged in: it carries the marker
// and is an http or https address on the platform's own sites (base/platform_sites.h). Another
// scheme could not show the game; another site's page, or a frame of one, is not the platform
// saying that the login is done.
bool IsGameAddress(const std::string& address);
