#pragma once
// The resources a build carries (strings, version information, pictures, the archive of default
// files, icons), keyed by type and numeric id, and their packed form inside the executable.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

namespace resource_type {
inline constexpr std::string_view kString = "STRING";
inline constexpr std::string_view kVersion = "VERSION";
inline constexpr std::string_view kPng = "PNG";
inline constexpr std::string_view kZip = "ZIP";
inline constexpr std::string_view kBitmap = "BITMAP";
inline constexpr std::string_view kIcon = "ICON";
// The same pictures drawn at twice the size, for windows at scale 2; under the 1x picture's id.
inline constexpr std::string_view kPng2x = "PNG@2X";
inline constexpr std::string_view kBitmap2x = "BITMAP@2X";
}  // namespace resource_type

// The one version resource a build carries.
inline constexpr std::uint32_t kVersionResourceId = 1;

class ResourceBundle {
 public:
  // Nothing when the bytes are not a well-formed bundle.
  static std::optional<ResourceBundle> Parse(std::string_view packed);
  std::string Pack() const;

  const std::string* Find(std::string_view type, std::uint32_t id) const;
  void Set(std::string_view type, std::uint32_t id, std::string data);
  void Remove(std::string_view type, std::uint32_t id);

  const std::map<std::pair<std::string, std::uint32_t>, std::string>& entries() const {
    return entries_;
  }

 private:
  std::map<std::pair<std::string, std::uint32_t>, std::string> entries_;
};

// The bundle in the resource section of the build at `path` (the running one or any other);
// nothing when the file carries none or it is not well formed.
std::optional<ResourceBundle> ReadResourcesOfFile(const std::string& path);

}  // namespace platform
