#pragma once
// The version information of a build: a list of translations (language id, code page) and, per
// translation, a table of named version strings such as FileVersion.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resource_bundle.h"

namespace platform {

struct Translation {
  std::uint16_t language = 0;
  std::uint16_t codePage = 0;
  bool operator==(const Translation&) const = default;
};

// "%04x%04x" of language and code page: the name of that translation's string table.
std::string TranslationKey(const Translation& translation);

struct VersionResource {
  std::vector<Translation> translations;
  std::map<std::string, std::map<std::string, std::string>> stringTables;  // by TranslationKey

  // Text form, one entry a line: "translation 0804 03a8" and "string 080403a8 FileVersion=1.0.1.0".
  std::string Serialize() const;
  static std::optional<VersionResource> Parse(std::string_view text);

  // The FileVersion of every translation in list order, joined with nothing between them.
  std::string JoinedFileVersions() const;
};

// The version resource of a bundle, or nothing when it carries none or it is damaged.
std::optional<VersionResource> FindVersionResource(const ResourceBundle& bundle);

}  // namespace platform
