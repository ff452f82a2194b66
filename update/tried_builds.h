#pragma once
// The new builds this machine has started to apply, with where each came from and whether it
// failed to run: a build that ended or stayed silent before it ran, or before its first window,
// is never downloaded again, while a different build the version service offers later is tried as
// usual. A small text file in the resource folder, replaced whole on every change; a record that
// cannot be read as written is taken as empty. Read and written under the update lock.

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

// Only the newest are kept.
inline constexpr std::size_t kTriedBuildsKept = 16;

struct TriedBuild {
  std::string version;      // its FileVersion
  std::string address;      // the version service's reply it was downloaded from; may be empty
  std::time_t failedAt = 0; // when it was found to fail; 0 while it has not
};

// Empty for a missing or damaged record.
std::vector<TriedBuild> ReadTriedBuilds();

// The record's text for `builds` and back; nothing for a text that is not such a record.
std::string FormatTriedBuilds(const std::vector<TriedBuild>& builds);
std::optional<std::vector<TriedBuild>> ParseTriedBuilds(const std::string& text);

// Before a downloaded build is started: where that version came from.
void NoteBuildTried(const std::string& version, const std::string& address);

// The version failed to run, now: every entry of it is marked, or one is added.
void NoteBuildFailed(const std::string& version);

// The failed build downloaded from `address`, or of `version`.
std::optional<TriedBuild> FailedBuildFrom(const std::string& address);
std::optional<TriedBuild> FailedBuildOfVersion(const std::string& version);

// "2027-01-04 16:40:00", the local time of a failure, for the update log.
std::string FailureTimeText(std::time_t at);
