#pragma once

#include <string>
#include <string_view>

// The version of a build as one number: the digits of its FileVersion text with every "."
// removed ("1.0.1.0" gives 1010), read as a decimal number up to the first other character. So
// 1.0.10.0 (10100) counts as newer than 1.1.0.0 (1100). No leading digit gives 0.
long VersionNumberOf(std::string_view fileVersionText);

// The version number of the build at `path`; 0 for a missing file or one without version
// information.
long ExecutableVersionNumber(const std::string& path);
