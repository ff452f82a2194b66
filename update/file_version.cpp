#include "update/file_version.h"

#include <sys/stat.h>

#include "platform/elf_section.h"
#include "platform/resource_bundle.h"
#include "platform/version_resource.h"

std::string GetFileVersionText(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return {};
  const auto packed = platform::ReadElfSection(path, platform::kResourceSectionName);
  const auto bundle = packed ? platform::ResourceBundle::Parse(*packed) : std::nullopt;
  const auto version = bundle ? platform::FindVersionResource(*bundle) : std::nullopt;
  if (!version) return "None VerSion Supprot";
  return version->JoinedFileVersions();
}
