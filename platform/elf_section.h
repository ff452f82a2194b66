#pragma once
// Reads one named section of an ELF file on disk. The program's resources live in such a section,
// so the resources of any build (the running one, a downloaded one) can be read from its file.

#include <optional>
#include <string>

namespace platform {

inline constexpr const char* kResourceSectionName = ".veltrisk_res";

// The bytes of the section, or nothing when the file is missing, is no 64-bit little-endian ELF
// file, is damaged, or has no such section.
std::optional<std::string> ReadElfSection(const std::string& path, const std::string& name);

}  // namespace platform
