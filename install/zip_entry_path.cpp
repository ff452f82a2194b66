/*
 * Turns an archive's entry name into a relative path in two passes: prefixes are stripped until
 * none is left, then the rest is rebuilt part by part. Each helper shortens the view and tells
 * whether it did, which keeps the first pass going.
 */
#include "install/zip_entry_path.h"

#include "platform/text_rules.h"

namespace {

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

bool DropDrivePrefix(std::string_view& name) {
  const std::size_t first = platform::CutToCharacters(name, 1).size();
  if (first == 0 || name.size() <= first || name[first] != ':') return false;
  name.remove_prefix(first + 1);
  return true;
}

bool DropLeadingSeparator(std::string_view& name) {
  if (name.empty() || !IsSeparator(name.front())) return false;
  name.remove_prefix(1);
  return true;
}

bool DropThroughParentStep(std::string_view& name) {
  for (std::string_view step : {"\\..\\", "\\../", "/../", "/..\\"}) {
    const std::size_t at = name.find(step);
    if (at == std::string_view::npos) continue;
    name.remove_prefix(at + step.size());
    return true;
  }
  return false;
}

}  // namespace

std::string ExtractionPathOf(std::string_view entryName) {
  std::string_view name = entryName;
  // Repeated because one removal can expose another prefix: "/C:\x" becomes "C:\x", then "\x",
  // then "x".
  while (DropDrivePrefix(name) || DropLeadingSeparator(name) || DropThroughParentStep(name)) {
  }
  // A step at the very start has no separator before it, so the loop misses it: "../a" becomes "a"
  // here.
  if (name.starts_with("..\\") || name.starts_with("../")) name.remove_prefix(3);

  // What is left can still end in ".." ("x/.."); such parts are left out.
  std::string path;
  while (!name.empty()) {
    std::size_t end = 0;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    const std::string_view part = name.substr(0, end);
    name.remove_prefix(end < name.size() ? end + 1 : end);
    if (part.empty() || part == "." || part == "..") continue;
    if (!path.empty()) path += '/';
    path += part;
  }
  return path;
}
