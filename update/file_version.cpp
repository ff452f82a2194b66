/*
 * Reads a build's version text from its resources and turns such text into four numbers that can
 * be compared.
 */
#include "update/file_version.h"

#include <sys/stat.h>

#include "platform/resource_bundle.h"
#include "platform/version_resource.h"

std::string GetFileVersionText(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  const auto bundle = platform::ReadResourcesOfFile(path);
  const auto version = bundle ? platform::FindVersionResource(*bundle) : std::nullopt;
  // ParseFileVersion refuses this text, so such a build has no comparable version.
  if (!version) return "None VerSion Supprot";
  return version->JoinedFileVersions();
}

std::optional<FileVersionNumbers> ParseFileVersion(std::string_view text) {
  FileVersionNumbers numbers{};
  std::size_t at = 0;
  for (std::size_t part = 0; part < numbers.size(); ++part) {
    if (part > 0) {
      if (at >= text.size() || text[at] != '.') return std::nullopt;
      ++at;
    }
    const std::size_t first = at;
    std::uint64_t value = 0;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
      value = value * 10 + static_cast<std::uint64_t>(text[at] - '0');
      // Tested after each digit, so the 64-bit value can't wrap however long the text is;
      // 4294967296 is refused here.
      if (value > UINT32_MAX) return std::nullopt;
      ++at;
    }
    if (at == first) return std::nullopt;
    numbers[part] = static_cast<std::uint32_t>(value);
  }
  // Two joined versions fail here: "1.0.0.01.0.0.0" still has ".0.0.0" left after the fourth
  // number.
  if (at != text.size()) return std::nullopt;
  return numbers;
}
