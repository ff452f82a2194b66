#pragma once

#include <string>

namespace platform {

// The MD5 digest of a file's bytes as 32 lower-case hex digits; the empty text when the file
// cannot be read.
std::string FileMd5Hex(const std::string& path);

}  // namespace platform
