#pragma once
// Builds of the installation probe with chosen versions and archives, crafted zip archives, and
// a record of a folder tree to see what a run changed.

#include <ctime>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace install_testing {

// The default settings file as the archive carries it, and as the first extraction leaves it.
extern const std::string kDefaultSettings;
extern const std::string kExtractedSettings;  // with start=1001 at the end of [Setting]

std::string DefaultFile(const std::string& name);  // from the source's resources/install

// A copy of the installation probe at `path` (its folders made). A version text sets the copy's
// FileVersion; nothing drops its version information.
void MakeBuild(const std::string& path, std::optional<std::string> version = "1.0.1.0");

// Replaces a build's archive of default files (nothing removes it).
void SetDefaultArchive(const std::string& exe, std::optional<std::string> archive);

// A resource the build at `exe` carries (empty when absent).
std::string ResourceOf(const std::string& exe, const std::string& type, unsigned id);

// Runs a build to its end; its exit status.
int RunBuild(const std::string& exe);

struct CraftedEntry {
  std::string name;
  std::string content;
  unsigned long attributes = 0x20;  // archive
  std::tm time = {6, 5, 4, 3, 1, 101, 0, 0, -1};  // 2001-02-03 04:05:06 local
};
// A zip archive of deflated entries, made with minizip's writer, as tests need it.
std::string CraftZip(const std::vector<CraftedEntry>& entries);

// Every path below `root` with what it holds: the content of a regular file, "<folder>" or
// "<link>" otherwise.
using TreeRecord = std::map<std::string, std::string>;
TreeRecord RecordTree(const std::string& root);
// Paths added, removed or changed between two records.
std::vector<std::string> ChangedPaths(const TreeRecord& before, const TreeRecord& after);

// The whole file text of a profile section's key, or nothing.
std::optional<std::string> ProfileValue(const std::string& file, const std::string& section,
                                        const std::string& key);

// desktop-file-validate's verdict: empty when the entry passes, its complaints otherwise.
std::string DesktopEntryComplaints(const std::string& path);

// Starts a desktop entry as a desktop would (through GIO) and waits until the started program
// has left a text ending in a line break in `resultFile`; that text.
std::string LaunchAndWait(const std::string& entry, const std::string& resultFile);

}  // namespace install_testing
