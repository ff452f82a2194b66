/*
 * Keeps a record of builds that were tried and of those that failed, for lookup by address or
 * version. It is a text file with one build per line: version, failure time and address, separated
 * by tabs, where time 0 means no failure is noted. Each change reads the whole list, alters it and
 * writes it back, with new entries at the end; trimming and lookups rely on that order. A record
 * that can't be read or parsed counts as empty, so the next change replaces it.
 */
#include "update/tried_builds.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "base/app_paths.h"
#include "platform/files.h"
#include "update/file_version.h"

namespace {

// A record beyond this size was not written by us.
constexpr std::size_t kRecordSizeLimit = 64 * 1024;

// Empty parts are kept, so a line with an empty address still has three fields. For the last part
// the length computed from npos is huge, and substr cuts it at the end of the text.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(separator, from);
    parts.push_back(text.substr(from, at - from));
    if (at == std::string::npos) return parts;
    from = at + 1;
  }
}

// The number must fill the whole text: "12x", an empty field and a negative time are refused.
bool ParseTime(const std::string& text, std::time_t& at) {
  long long value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return false;
  at = static_cast<std::time_t>(value);
  return true;
}

void WriteTriedBuilds(std::vector<TriedBuild> builds) {
  // The oldest entries are at the front and go first. The size test keeps the end iterator from
  // stepping back past the beginning.
  if (builds.size() > kTriedBuildsKept) builds.erase(builds.begin(), builds.end() - kTriedBuildsKept);
  platform::WriteFileAtomically(TriedBuildsPath(), FormatTriedBuilds(builds), 0600);
}

// Searches from the back, so the entry added last wins among several failed matches.
std::optional<TriedBuild> FindFailed(const std::function<bool(const TriedBuild&)>& matches) {
  const std::vector<TriedBuild> builds = ReadTriedBuilds();
  const auto found = std::find_if(builds.rbegin(), builds.rend(),
                                  [&](const TriedBuild& build) { return build.failedAt != 0 && matches(build); });
  if (found == builds.rend()) return std::nullopt;
  return *found;
}

}  // namespace

// Nothing is escaped: a version that ParseFileVersion refuses, or a tab or line break in an
// address, would make ParseTriedBuilds reject the whole record on the next read.
std::string FormatTriedBuilds(const std::vector<TriedBuild>& builds) {
  std::string text;
  for (const TriedBuild& build : builds) {
    text += build.version + '\t' + std::to_string(static_cast<long long>(build.failedAt)) + '\t' + build.address + '\n';
  }
  return text;
}

std::optional<std::vector<TriedBuild>> ParseTriedBuilds(const std::string& text) {
  std::vector<TriedBuild> builds;
  if (text.empty()) return builds;
  // A last line without its line break is taken as cut short. The final break is then left out of
  // the split, which would otherwise yield an empty extra line.
  if (text.back() != '\n') return std::nullopt;
  for (const std::string& line : Split(text.substr(0, text.size() - 1), '\n')) {
    const std::vector<std::string> fields = Split(line, '\t');
    TriedBuild build;
    if (fields.size() != 3 || !ParseFileVersion(fields[0]) || !ParseTime(fields[1], build.failedAt)) {
      return std::nullopt;
    }
    build.version = fields[0];
    build.address = fields[2];
    builds.push_back(std::move(build));
  }
  return builds;
}

std::vector<TriedBuild> ReadTriedBuilds() {
  std::string text;
  if (!platform::ReadWholeFile(TriedBuildsPath(), text) || text.size() > kRecordSizeLimit) return {};
  return ParseTriedBuilds(text).value_or(std::vector<TriedBuild>{});
}

// Only unfailed entries for the address are dropped, so trying a build again does not erase its
// noted failure.
void NoteBuildTried(const std::string& version, const std::string& address) {
  std::vector<TriedBuild> builds = ReadTriedBuilds();
  // The newest word on an address is the one that counts.
  std::erase_if(builds, [&](const TriedBuild& build) { return build.address == address && build.failedAt == 0; });
  builds.push_back({version, address, 0});
  WriteTriedBuilds(std::move(builds));
}

// Marks every entry of the version, as it may have come from several addresses. An unknown version
// gets an entry with an empty address, so FailedBuildOfVersion still finds it.
void NoteBuildFailed(const std::string& version) {
  std::vector<TriedBuild> builds = ReadTriedBuilds();
  const std::time_t now = std::time(nullptr);
  bool marked = false;
  for (TriedBuild& build : builds) {
    if (build.version != version) continue;
    build.failedAt = now;
    marked = true;
  }
  if (!marked) builds.push_back({version, "", now});
  WriteTriedBuilds(std::move(builds));
}

std::optional<TriedBuild> FailedBuildFrom(const std::string& address) {
  return FindFailed([&](const TriedBuild& build) { return build.address == address; });
}

std::optional<TriedBuild> FailedBuildOfVersion(const std::string& version) {
  return FindFailed([&](const TriedBuild& build) { return build.version == version; });
}

// Gives local time, or the empty text when the time can't be converted.
std::string FailureTimeText(std::time_t at) {
  std::tm local{};
  char text[32] = "";
  if (localtime_r(&at, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}
