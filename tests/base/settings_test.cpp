// The settings file through ReadSetting/WriteSetting, at its real path below a temporary HOME.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "base/app_paths.h"
#include "base/settings.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

// Writes and reads settings through the public functions, then compares the file byte for byte,
// CRLF line ends included. Most tests start from this default text, so its order of sections and
// keys is what the expected files build on.
const std::string kDefaultFile =
    "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nautostart=0\r\nautologin=0\r\n"
    "screenshots=Ctrl+Shift+A\r\nscreentoggle=F10\r\nfullscreen=F11\r\n[Start]\r\nfirststart=1\r\n";

void InstallDefaultFile() { WriteFile(ProcessHome().AppDataFolder() + "res/systemset.ini", kDefaultFile); }

}  // namespace

TEST(Settings, MissingFileGivesEveryDefaultAndWritesLeaveNothing) {
  EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "-1");
  EXPECT_EQ(ReadSetting("Start", "firststart", "0"), "0");
  WriteSetting("Setting", "start", "1001");  // no resource folder yet
  // Writing a setting never creates folders; without the resource folder the value is dropped
  // silently.
  EXPECT_FALSE(PathExists(AppDataFolder()));
  MakeFolders(AppDataFolder() + "res");
  WriteSetting("Setting", "start", "1001");  // the folder exists: the file is made
  EXPECT_EQ(ReadFile(SettingsFilePath()), "[Setting]\r\nstart=1001\r\n");
}

TEST(Settings, ReadsTheDefaultFileAndAddsKeysInPlace) {
  InstallDefaultFile();
  // Section and key names match regardless of case.
  EXPECT_EQ(ReadSetting("setting", "SCREENTOGGLE", "0"), "F10");
  EXPECT_EQ(ReadSetting("Setting", "screenshots", ""), "Ctrl+Shift+A");
  // A key that is present but empty gives the empty text, not the default.
  EXPECT_EQ(ReadSetting("Info", "code", "x"), "");
  WriteSetting("Setting", "start", "1001");
  WriteSetting("START", "FirstStart", "0");
  // The new key lands at the end of its own section, before [Start]. The changed key takes the
  // spelling it was written with, while the section heading keeps its old one.
  EXPECT_EQ(ReadFile(SettingsFilePath()),
            "[Info]\r\ncode=\r\npwd=\r\nrem=1\r\n[Setting]\r\nsoundoff=0\r\nautostart=0\r\n"
            "autologin=0\r\nscreenshots=Ctrl+Shift+A\r\nscreentoggle=F10\r\nfullscreen=F11\r\n"
            "start=1001\r\n[Start]\r\nFirstStart=0\r\n");
  struct stat info {};
  ASSERT_EQ(stat(SettingsFilePath().c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0644u);
}

TEST(Settings, NumbersAndLongValues) {
  InstallDefaultFile();
  const struct {
    const char* stored;
    int number;
  } numbers[] = {{" 1001", 1001}, {"1001abc", 1001}, {"abc", 0}, {"-5", -5}, {"\t+12", 12}, {"", 0}};
  // Leading blanks and a sign are accepted and reading stops at the first other character. Text
  // without digits gives 0, not the default -1, because the key exists.
  for (const auto& n : numbers) {
    SCOPED_TRACE(n.stored);
    WriteSetting("Setting", "start", n.stored);
    EXPECT_EQ(ReadSettingNumber("Setting", "start", "-1"), n.number);
  }
  WriteSetting("Setting", "long", std::string(300, 'v'));
  EXPECT_EQ(ReadSetting("Setting", "long", ""), std::string(259, 'v'));
  // A character is a code point: 300 three-byte characters read back as 259 of them.
  std::string wide;
  for (int i = 0; i < 300; ++i) wide += "键";
  WriteSetting("Setting", "wide", wide);
  // 259 characters of three bytes each are 777 of the 900 bytes written.
  EXPECT_EQ(ReadSetting("Setting", "wide", ""), wide.substr(0, 259 * 3));
}

TEST(Settings, SurvivesBinaryBytesAndAFolderInItsPlace) {
  std::string binary = kDefaultFile;
  // The explicit length keeps the zero byte, at which a plain C string would end.
  binary.insert(20, std::string("\0\xff\xfe[\x01=", 6));
  binary += std::string("\x80\x81=\xc3\r\n[Setting\r\nk=\0v\r\n", 20);
  WriteFile(SettingsFilePath(), binary);
  EXPECT_EQ(ReadSetting("Setting", "screentoggle", "0"), "F10");
  WriteSetting("Setting", "start", "1001");
  EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "1001");

  std::remove(SettingsFilePath().c_str());
  MakeFolders(SettingsFilePath());
  EXPECT_EQ(ReadSetting("Setting", "start", "-1"), "-1");
  WriteSetting("Setting", "start", "1001");
  // The trailing slash makes the path valid only for a folder.
  EXPECT_TRUE(PathExists(SettingsFilePath() + "/"));  // still the folder, nothing written
}
