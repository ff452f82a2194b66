// Extraction of the default files that this test program carries, as the program's own build
// carries them, into the application data folder below the temporary HOME.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "base/app_paths.h"
#include "base/settings.h"
#include "install/default_settings.h"
#include "tests/install/install_test_support.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

namespace {

// Runs ExtractDefaultSettings on folders prepared in different states, then compares the settings
// file, the uninstall icon and the names left in the folder. The start number in [Setting] is the
// mark that steers it: at 1001 nothing is extracted, otherwise the icon is written and the mark
// set, while an existing settings file keeps its other lines. AppFolder drops the last character
// of AppDataFolder's result, so that the tests can append "/" and a name themselves.
std::string AppFolder() {
  const std::string folder = AppDataFolder();
  return folder.substr(0, folder.size() - 1);
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// Has a [Setting] section without start, followed by a blank line, so the expected text shows that
// the mark goes after the section's last key and before that blank line.
const std::string kUserSettings =
    "[Info]\r\ncode=player\r\n[Setting]\r\nscreentoggle=F8\r\n\r\n[Start]\r\nfirststart=0\r\n";

}  // namespace

TEST(DefaultSettings, FirstExtractionOnACleanAccount) {
  MakeFolders(AppFolder());
  ExtractDefaultSettings();
  EXPECT_EQ(ReadFile(SettingsFilePath()), kExtractedSettings);
  EXPECT_EQ(ReadFile(UninstallIconPath()), DefaultFile("uninstall.ico"));
  // A fixed size, so that two equally wrong reads cannot pass as a match.
  EXPECT_EQ(ReadFile(UninstallIconPath()).size(), 1150u);
  EXPECT_EQ(NamesIn(ResourceFolder()), (std::set<std::string>{"systemset.ini", "uninstall.ico"}));
  for (const std::string& file : {SettingsFilePath(), UninstallIconPath()}) {
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0644u) << file;
  }
}

TEST(DefaultSettings, TheMarkDecides) {
  // The last row still counts as marked: section and key match in any letter case, and " 1001th"
  // reads as 1001. "on" gives no such number, so that row extracts.
  const struct {
    const char* what;
    std::optional<std::string> settings;  // before the run; nothing: no file
    bool extracts;
    std::string after;
  } rows[] = {
      {"no settings file", std::nullopt, true, kExtractedSettings},
      {"the user's file without the mark", kUserSettings, true,
       "[Info]\r\ncode=player\r\n[Setting]\r\nscreentoggle=F8\r\nstart=1001\r\n\r\n[Start]\r\nfirststart=0\r\n"},
      {"another number", "[Setting]\r\nstart=7\r\nsoundoff=1\r\n", true,
       "[Setting]\r\nstart=1001\r\nsoundoff=1\r\n"},
      {"a mark that is no number", "[Setting]\r\nstart=on\r\n", true, "[Setting]\r\nstart=1001\r\n"},
      {"the mark", "[Setting]\r\nstart=1001\r\n", false, "[Setting]\r\nstart=1001\r\n"},
      {"the mark as the number reader sees it", "[setting]\r\nSTART= 1001th\r\n", false,
       "[setting]\r\nSTART= 1001th\r\n"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // Each row must start without the mark that the row before left behind.
    std::filesystem::remove_all(AppFolder());
    MakeFolders(ResourceFolder());
    if (row.settings) WriteFile(SettingsFilePath(), *row.settings);
    WriteFile(UninstallIconPath(), "an old icon");
    // An extracting run removes data.zip, a marked one leaves it, so the stray file shows which
    // way the run went.
    WriteFile(ResourceFolder() + "/data.zip", "stray");

    ExtractDefaultSettings();

    EXPECT_EQ(ReadFile(SettingsFilePath()), row.after);
    EXPECT_EQ(ReadFile(UninstallIconPath()), row.extracts ? DefaultFile("uninstall.ico") : "an old icon");
    EXPECT_EQ(PathExists(ResourceFolder() + "/data.zip"), !row.extracts);
  }

  // With the mark in place a missing icon is not restored.
  std::remove(UninstallIconPath().c_str());
  ExtractDefaultSettings();
  EXPECT_FALSE(PathExists(UninstallIconPath()));
}

TEST(DefaultSettings, MakesTheResourceFolderButNoMore) {
  MakeFolders(AppFolder());
  ExtractDefaultSettings();
  EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "1001");

  // Without the application data folder nothing is made, and the next start tries again.
  std::filesystem::remove_all(AppFolder());
  ExtractDefaultSettings();
  EXPECT_FALSE(PathExists(AppFolder()));

  // A file where the resource folder belongs stays as it is.
  WriteFile(ResourceFolder(), "not a folder");
  ExtractDefaultSettings();
  EXPECT_EQ(ReadFile(ResourceFolder()), "not a folder");
  // The plain file "res" is the sole name left, so nothing was extracted beside it.
  EXPECT_EQ(NamesIn(AppFolder()), std::set<std::string>{"res"});
}

TEST(DefaultSettings, SettingsFileThatIsAFolder) {
  // Makes a folder named systemset.ini, and the resource folder as its parent. The mark cannot be
  // stored there, yet the icon must arrive and the stray archive must go.
  MakeFolders(SettingsFilePath());
  WriteFile(ResourceFolder() + "/data.zip", "stray");
  ExtractDefaultSettings();
  EXPECT_TRUE(std::filesystem::is_directory(SettingsFilePath()));
  EXPECT_EQ(ReadFile(UninstallIconPath()), DefaultFile("uninstall.ico"));
  EXPECT_FALSE(PathExists(ResourceFolder() + "/data.zip"));
  EXPECT_EQ(NamesIn(ResourceFolder()), (std::set<std::string>{"systemset.ini", "uninstall.ico"}));
}
