#include "install/version_number.h"

#include "platform/text_rules.h"
#include "update/file_version.h"

long VersionNumberOf(std::string_view fileVersionText) {
  std::string digits;
  for (char c : fileVersionText) {
    if (c != '.') digits += c;
  }
  return platform::ParseLeadingInteger(digits);
}

long ExecutableVersionNumber(const std::string& path) {
  return VersionNumberOf(GetFileVersionText(path));
}
