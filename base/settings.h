#pragma once
// The settings file systemset.ini, read and written one value per call and never cached, so a
// value written anywhere is seen by the next read, also in another process.

#include <string>
#include <string_view>

// The value (at most 259 characters), or `defaultValue` when the file, section or key is missing.
std::string ReadSetting(std::string_view section, std::string_view key, std::string_view defaultValue);

// Sets the value, adding the section and key when missing and creating the file when its folder
// exists. A failure is not reported and leaves nothing behind.
void WriteSetting(std::string_view section, std::string_view key, std::string_view value);

// A setting read as a decimal number (leading blanks and a sign allowed, stops at the first
// non-digit, no digits read as 0).
int ReadSettingNumber(std::string_view section, std::string_view key, std::string_view defaultValue);
