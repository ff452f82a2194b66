#pragma once

#include <string>

// The FileVersion text of the build at `path`: every translation's FileVersion in list order,
// joined with nothing between them; "None VerSion Supprot" for a file without version
// information; the empty text for a missing file or an empty translation list.
std::string GetFileVersionText(const std::string& path);
