/*
 * Prepares builds for the installation tests, runs them and reads back what they left. A test
 * copies the probe program, gives the copy a version through the resource tool or another archive
 * through its resource section, and runs it as a child process. CraftZip returns an archive as
 * bytes, in the form SetDefaultArchive takes. Effects are seen by comparing two tree records,
 * reading profile keys or launching a desktop entry. Several helpers report failures through gtest
 * themselves, so they belong inside a running test.
 */
#include "tests/install/install_test_support.h"

#include <chrono>
#include <filesystem>
#include <sstream>
#include <gtest/gtest.h>
#include <thread>
#include <zip.h>

#include "platform/elf_section.h"
#include "platform/private_profile.h"
#include "platform/resource_bundle.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tools/resource_tool/section_writer.h"

using namespace testing_support;

namespace install_testing {

const std::string kDefaultSettings =
    "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\n"
    "screenshots=Ctrl+Shift+A\r\nscreentoggle=F10\r\nfullscreen=F11\r\n[Start]\r\nfirststart=1\r\n";
const std::string kExtractedSettings =
    "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\n"
    "screenshots=Ctrl+Shift+A\r\nscreentoggle=F10\r\nfullscreen=F11\r\nstart=1001\r\n[Start]\r\n"
    "firststart=1\r\n";

std::string DefaultFile(const std::string& name) {
  return ReadFile(SourceDir() + "/resources/install/" + name);
}

namespace {

// A missing section is parsed as empty text and a failed parse becomes an empty bundle, and
// neither is reported. ResourceOf then finds nothing, and SetDefaultArchive writes a section with
// the archive alone.
platform::ResourceBundle BundleOf(const std::string& exe) {
  const auto packed = platform::ReadElfSection(exe, platform::kResourceSectionName);
  return platform::ResourceBundle::Parse(packed.value_or("")).value_or(platform::ResourceBundle{});
}

}  // namespace

void MakeBuild(const std::string& path, std::optional<std::string> version) {
  MakeFolders(std::filesystem::path(path).parent_path());
  // A failed ASSERT leaves only this helper; the calling test goes on without a usable build
  // unless it checks for itself.
  ASSERT_EQ(RunToEnd({"cp", VELTRISK_INSTALL_PROBE, path}), 0);
  // An absent version is not equal to this text, so it goes on to drop-version below.
  if (version == "1.0.1.0") return;  // the build's own
  const int status = version ? RunToEnd({ResourceTool(), "set-version", path, *version})
                             : RunToEnd({ResourceTool(), "drop-version", path});
  ASSERT_EQ(status, 0);
}

void SetDefaultArchive(const std::string& exe, std::optional<std::string> archive) {
  // Starts from the bundle already there because the whole section is replaced: the build's other
  // resources must be packed again with it.
  platform::ResourceBundle bundle = BundleOf(exe);
  if (archive) bundle.Set(platform::resource_type::kZip, 269, *archive);
  else bundle.Remove(platform::resource_type::kZip, 269);
  ASSERT_EQ(ReplaceResourceSection(exe, bundle.Pack()), "");
}

std::string ResourceOf(const std::string& exe, const std::string& type, unsigned id) {
  const platform::ResourceBundle bundle = BundleOf(exe);
  const std::string* data = bundle.Find(type, id);
  return data == nullptr ? std::string() : *data;
}

int RunBuild(const std::string& exe) {
  std::string output;
  const int status = RunToEnd({exe}, &output);
  // Records the failure together with the program's output, yet still returns the status so that a
  // test can stop on it.
  EXPECT_EQ(status, 0) << output;
  return status;
}

std::string CraftZip(const std::vector<CraftedEntry>& entries) {
  const std::string path = ProcessHome().Tmp() + "/crafted.zip";
  zipFile zip = zipOpen(path.c_str(), APPEND_STATUS_CREATE);
  // ASSERT needs a function returning void, so a failure here is recorded and the code runs on.
  EXPECT_NE(zip, nullptr);
  for (const CraftedEntry& entry : entries) {
    zip_fileinfo info {};
    info.tmz_date.tm_sec = static_cast<uInt>(entry.time.tm_sec);
    info.tmz_date.tm_min = static_cast<uInt>(entry.time.tm_min);
    info.tmz_date.tm_hour = static_cast<uInt>(entry.time.tm_hour);
    info.tmz_date.tm_mday = static_cast<uInt>(entry.time.tm_mday);
    info.tmz_date.tm_mon = static_cast<uInt>(entry.time.tm_mon);
    // std::tm counts years from 1900 and minizip takes the full year: 101 becomes 2001. Months
    // start at 0 in both and are copied as they are. Zip times have two-second steps, so an odd
    // second is not kept.
    info.tmz_date.tm_year = static_cast<uInt>(entry.time.tm_year + 1900);
    info.external_fa = entry.attributes;
    EXPECT_EQ(zipOpenNewFileInZip(zip, entry.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                  Z_DEFLATED, Z_DEFAULT_COMPRESSION),
              ZIP_OK);
    EXPECT_EQ(zipWriteInFileInZip(zip, entry.content.data(), static_cast<unsigned>(entry.content.size())),
              ZIP_OK);
    EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
  }
  // Closing writes the archive's central directory, so the file is complete only after this.
  EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
  const std::string bytes = ReadFile(path);
  std::filesystem::remove(path);
  return bytes;
}

TreeRecord RecordTree(const std::string& root) {
  TreeRecord record;
  std::error_code error;
  // With the error code, a root that does not exist gives an empty record instead of an exception.
  for (auto it = std::filesystem::recursive_directory_iterator(root, error);
       it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    const std::string path = it->path().string();
    // Links are tested first because is_directory follows them: a link to a folder would otherwise
    // be recorded as a folder.
    if (it->is_symlink()) record[path] = "<link>";
    else if (it->is_directory()) record[path] = "<folder>";
    else record[path] = ReadFile(path);
  }
  return record;
}

std::vector<std::string> ChangedPaths(const TreeRecord& before, const TreeRecord& after) {
  std::vector<std::string> changed;
  // Removed and changed paths come first, then added ones, each group in path order. From {b=1,
  // c=2} to {a=1, b=9} the result is b, c, a.
  for (const auto& [path, content] : before) {
    const auto now = after.find(path);
    if (now == after.end() || now->second != content) changed.push_back(path);
  }
  for (const auto& [path, content] : after) {
    if (!before.contains(path)) changed.push_back(path);
  }
  return changed;
}

std::optional<std::string> ProfileValue(const std::string& file, const std::string& section,
                                        const std::string& key) {
  return platform::FindProfileValue(ReadFile(file), section, key);
}

std::string DesktopEntryComplaints(const std::string& path) {
  std::string output;
  const int status = RunToEnd({"desktop-file-validate", path}, &output);
  // Hints are suggestions; errors and warnings are complaints.
  std::string complaints = status == 0 ? "" : "exit status " + std::to_string(status) + "\n";
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("error:") != std::string::npos || line.find("warning:") != std::string::npos) {
      complaints += line + "\n";
    }
  }
  return complaints;
}

std::string LaunchAndWait(const std::string& entry, const std::string& resultFile) {
  std::string output;
  EXPECT_EQ(RunToEnd({"gio", "launch", entry}, &output), 0) << output;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::string result;
  while (std::chrono::steady_clock::now() < deadline) {
    result = ReadFile(resultFile);
    // The closing line break marks a finished text; a half-written one is read again. After a
    // minute the last reading is returned, perhaps empty or partial, so the caller has to check
    // it.
    if (!result.empty() && result.back() == '\n') break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return result;
}

}  // namespace install_testing
