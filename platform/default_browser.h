#pragma once
// Hands an address to the user's default web browser, outside the program.

#include <string>

namespace platform {

// Only http and https addresses are handed on (never through a shell); false otherwise or when
// no browser could be started.
bool OpenInDefaultBrowser(const std::string& address);

}  // namespace platform
