#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The FileVersion text of the build at `path`: every translation's FileVersion in list order,
// joined with nothing between them; "None VerSion Supprot" for a file without version
// information; the empty text for a missing file or an empty translation list.
std::string GetFileVersionText(const std::string& path);

// A FileVersion as its four numbers, the most significant first. Builds are ordered by comparing
// the numbers one by one, so 1.0.10.0 comes before 1.1.0.0.
using FileVersionNumbers = std::array<std::uint32_t, 4>;

// The four numbers of a FileVersion text such as "1.0.10.0"; nothing unless the text is exactly
// four decimal numbers (each below 2^32) separated by single dots, with nothing around them.
std::optional<FileVersionNumbers> ParseFileVersion(std::string_view text);
