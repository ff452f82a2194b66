// The profile-file rules that the settings file and the registry store rely on.
#include <gtest/gtest.h>

#include <thread>

#include "platform/private_profile.h"
#include "platform/registry_store.h"
#include "tests/support/temp_home.h"

using namespace testing_support;
using platform::FindProfileValue;
using platform::WriteProfileString;

TEST(ProfileText, LookupRules) {
  // The text packs one oddity into almost every line. Blanks around names and values are dropped,
  // letter case is ignored, enclosing quotes are removed, and the first of two equal keys wins. A
  // header without its closing bracket still opens a section, while a key above the first header
  // belongs to none, not even to the empty name.
  const std::string text =
      "top=1\n[ Alpha ]  trailing\n  Key One  =  spaced value  \nquoted=\"q v\"\nnoequals\n"
      "dup=first\ndup=second\n[beta\nk=unterminated header\n[Alpha]\nlate=2";
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } cases[] = {
      {"alpha", "key one", "spaced value"},
      {"ALPHA", "quoted", "q v"},
      {"Alpha", "dup", "first"},
      {"Alpha", "noequals", std::nullopt},
      {"Alpha", "late", std::nullopt},  // only the first section of a name counts
      {"beta", "k", "unterminated header"},
      {"", "top", std::nullopt},
      {"gamma", "k", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.section) + "/" + c.key);
    EXPECT_EQ(FindProfileValue(text, c.section, c.key), c.value);
  }
}

TEST(ProfileFile, WritesKeepEveryOtherByte) {
  const std::string path = ProcessHome().root() + "/p.ini";
  // The line ends are mixed on purpose and the last line has none, so a writer that normalised the
  // file would fail the comparison.
  WriteFile(path, "; comment\n[A]\nx=1\n\n[B]\r\ny=2");
  ASSERT_TRUE(WriteProfileString(path, "a", "X", "9"));
  // A new key goes after the section's last entry and before the blank line that follows it, not
  // at the end of the file.
  ASSERT_TRUE(WriteProfileString(path, "A", "new", "n"));
  ASSERT_TRUE(WriteProfileString(path, "B", "z", "3"));
  ASSERT_TRUE(WriteProfileString(path, "C", "w", "4"));
  // The replaced line takes the caller's spelling, X, but keeps its own bare line feed, while
  // added lines end in CR LF. The unfinished y=2 gets a line end first, so that z=3 does not run
  // into it.
  EXPECT_EQ(ReadFile(path), "; comment\n[A]\nX=9\nnew=n\r\n\n[B]\r\ny=2\r\nz=3\r\n[C]\r\nw=4\r\n");
  // An empty optional removes the key's line instead of writing an empty value. Deleting section b
  // then takes its header and entries but leaves the blank line above it, which belongs to A.
  ASSERT_TRUE(WriteProfileString(path, "A", "x", std::nullopt));
  ASSERT_TRUE(platform::DeleteProfileSection(path, "b"));
  EXPECT_EQ(ReadFile(path), "; comment\n[A]\nnew=n\r\n\n[C]\r\nw=4\r\n");
}

TEST(ProfileFile, RefusesLineBreaksAndMissingFolders) {
  const std::string path = ProcessHome().root() + "/q.ini";
  // A line break in a value or a section name would let one write create further lines or
  // sections. Both are refused before the file is even created.
  EXPECT_FALSE(WriteProfileString(path, "A", "k", "1\r\n[Injected]"));
  EXPECT_FALSE(WriteProfileString(path, "A]\n[B", "k", "1"));
  EXPECT_FALSE(PathExists(path));
  EXPECT_FALSE(WriteProfileString(ProcessHome().root() + "/no/such/folder/x.ini", "A", "k", "1"));
  EXPECT_FALSE(PathExists(ProcessHome().root() + "/no"));
}

// Writers 0 and 2 share section S0, and 1 and 3 share S1, yet each key is unique, so all 160
// values must be found at the end. A writer that saved a copy read before another's write would
// drop that key.
TEST(ProfileFile, ParallelWritersLoseNothing) {
  const std::string path = ProcessHome().root() + "/parallel.ini";
  constexpr int kWriters = 4;
  constexpr int kWrites = 40;
  std::vector<std::thread> writers;
  for (int w = 0; w < kWriters; ++w) {
    // The writer's number is captured by value because the loop changes it while the threads run.
    // The path can be shared by reference, as the threads are joined before it goes out of scope.
    writers.emplace_back([&, w] {
      for (int i = 0; i < kWrites; ++i) {
        WriteProfileString(path, "S" + std::to_string(w % 2), "k" + std::to_string(w) + "_" + std::to_string(i),
                           std::to_string(i));
      }
    });
  }
  for (auto& writer : writers) writer.join();
  const std::string text = ReadFile(path);
  for (int w = 0; w < kWriters; ++w) {
    for (int i = 0; i < kWrites; ++i) {
      EXPECT_EQ(FindProfileValue(text, "S" + std::to_string(w % 2), "k" + std::to_string(w) + "_" + std::to_string(i)),
                std::to_string(i));
    }
  }
}

TEST(RegistryStore, ApplicationProfileLivesInTheConfigFolder) {
  // The key has to be set before the profile is asked for, because it names the folder in the
  // expected path.
  platform::SetRegistryKey("NurvoVeltrisk");
  const auto profile = platform::ApplicationProfile();
  EXPECT_EQ(profile.filePath(), ProcessHome().ConfigHome() + "/NurvoVeltrisk/platform_tests.ini");
  EXPECT_FALSE(profile.Read("Settings", "v").has_value());
  ASSERT_TRUE(profile.Write("Settings", "v", "C:/x y"));
  EXPECT_EQ(profile.Read("settings", "V"), "C:/x y");
  // DeleteKey takes a section name and removes the values under it, so v is gone although it is
  // not named here.
  ASSERT_TRUE(profile.DeleteKey("Settings"));
  EXPECT_FALSE(profile.Read("Settings", "v").has_value());
  EXPECT_EQ(platform::MachineWideStore("NurvoVeltrisk").filePath(),
            ProcessHome().SystemConfig() + "/NurvoVeltrisk/registry.ini");
}
