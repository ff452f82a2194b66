#pragma once
// Profile (INI) files with the behaviour the settings file and the registry store rely on:
// sections and keys match without regard to letter case, values are trimmed, every line the
// program does not change is kept byte for byte with its own line end, and a write replaces the
// whole file atomically, serialised against other writers of the same file.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The value of `key` in `section` of a profile text, or nothing when either is missing.
// Surrounding blanks and one pair of matching quotes are removed from the value.
std::optional<std::string> FindProfileValue(std::string_view text, std::string_view section,
                                            std::string_view key);

// The key names of `section` in file order (empty when the section is missing).
std::vector<std::string> ListProfileKeys(std::string_view text, std::string_view section);

// The value read from the file at `path`, cut to `maxCharacters`; `defaultValue` when the file,
// the section or the key is missing.
std::string ReadProfileString(const std::string& path, std::string_view section,
                              std::string_view key, std::string_view defaultValue,
                              std::size_t maxCharacters);

// Sets `key` in `section` (adding both when missing; creating the file when its folder exists).
// With no value the key is removed. False on failure, with the file unchanged. Section names,
// keys and values holding a line break or a NUL are refused.
bool WriteProfileString(const std::string& path, std::string_view section, std::string_view key,
                        std::optional<std::string_view> value);

// Removes a section with all its keys; true when the file no longer holds it.
bool DeleteProfileSection(const std::string& path, std::string_view section);

}  // namespace platform
