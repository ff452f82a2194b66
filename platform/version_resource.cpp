/*
 * Converts version information between its structure and a line-based text, and reads it out of a
 * resource bundle. The eight hex digits made from a translation link the two halves: they name the
 * string table that belongs to it. Parsing is all or nothing, as one line of an unknown kind or
 * bad shape rejects the whole text.
 */
#include "platform/version_resource.h"

#include <cstdio>
#include <sstream>

namespace platform {

namespace {

bool ParseHex16(const std::string& text, std::uint16_t& value) {
  // Checked first because std::stoul throws on text without digits and would accept a sign, blanks
  // or a 0x prefix.
  if (text.size() != 4 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
    return false;
  }
  value = static_cast<std::uint16_t>(std::stoul(text, nullptr, 16));
  return true;
}

}  // namespace

std::string TranslationKey(const Translation& translation) {
  // Two 16-bit values take four hex digits each, plus the terminating zero.
  char key[9];
  std::snprintf(key, sizeof key, "%04x%04x", unsigned{translation.language}, unsigned{translation.codePage});
  return key;
}

std::string VersionResource::Serialize() const {
  std::string text;
  for (const Translation& translation : translations) {
    const std::string key = TranslationKey(translation);
    text += "translation " + key.substr(0, 4) + " " + key.substr(4) + "\n";
  }
  for (const auto& [key, table] : stringTables) {
    for (const auto& [name, value] : table) text += "string " + key + " " + name + "=" + value + "\n";
  }
  return text;
}

std::optional<VersionResource> VersionResource::Parse(std::string_view text) {
  VersionResource version;
  std::istringstream lines{std::string(text)};
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    std::istringstream words(line);
    std::string kind;
    words >> kind;
    if (kind == "translation") {
      std::string language, codePage;
      words >> language >> codePage;
      Translation translation;
      if (!ParseHex16(language, translation.language) || !ParseHex16(codePage, translation.codePage)) {
        return std::nullopt;
      }
      version.translations.push_back(translation);
    } else if (kind == "string") {
      std::string key;
      words >> key;
      std::string rest;
      // Takes the remainder of the line, not one word, so a value may contain blanks.
      std::getline(words >> std::ws, rest);
      // The first equals sign separates: "A=b=c" gives the name A and the value "b=c".
      const std::size_t equals = rest.find('=');
      if (key.size() != 8 || equals == std::string::npos) return std::nullopt;
      version.stringTables[key][rest.substr(0, equals)] = rest.substr(equals + 1);
    } else {
      return std::nullopt;
    }
  }
  return version;
}

std::string VersionResource::JoinedFileVersions() const {
  std::string joined;
  for (const Translation& translation : translations) {
    const auto table = stringTables.find(TranslationKey(translation));
    // A translation without a table, or a table without FileVersion, adds nothing to the result.
    if (table == stringTables.end()) continue;
    const auto value = table->second.find("FileVersion");
    if (value != table->second.end()) joined += value->second;
  }
  return joined;
}

std::optional<VersionResource> FindVersionResource(const ResourceBundle& bundle) {
  const std::string* text = bundle.Find(resource_type::kVersion, kVersionResourceId);
  if (text == nullptr) return std::nullopt;
  return VersionResource::Parse(*text);
}

}  // namespace platform
