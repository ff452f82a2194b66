#pragma once

#include <string>

// Replaces the resource section of the executable `exe` in place with `packed` (through objcopy).
// Returns an empty text on success, otherwise what went wrong.
std::string ReplaceResourceSection(const std::string& exe, const std::string& packed);
