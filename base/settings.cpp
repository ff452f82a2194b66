/*
 * Reads and writes single text values by section and key, asking for the file's path again on each
 * call; numbers are parsed from the same text.
 */
#include "base/settings.h"

#include "base/app_paths.h"
#include "platform/private_profile.h"
#include "platform/text_rules.h"

namespace {
// A value is read into a 260-character buffer, terminator included.
constexpr std::size_t kSettingValueCharacters = 259;
}  // namespace

std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue) {
  return platform::ReadProfileString(SettingsFilePath(), section, key, defaultValue,
                                     kSettingValueCharacters);
}

void WriteSetting(std::string_view section, std::string_view key, std::string_view value) {
  platform::WriteProfileString(SettingsFilePath(), section, key, value);
}

int ReadSettingNumber(std::string_view section, std::string_view key, std::string_view defaultValue) {
  // A default takes the same path as a stored value, so "80x" gives 80 either way.
  return platform::ParseLeadingInt32(ReadSetting(section, key, defaultValue));
}
