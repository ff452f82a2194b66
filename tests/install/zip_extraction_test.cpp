// The zip extraction that unpacks the default files, fed with archives crafted here.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sys/stat.h>

#include "install/zip_extractor.h"
#include "tests/install/install_test_support.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

namespace {

using Placement = platform::FileWrittenBeside::Placement;

// A sandbox with the base folder one level down, so an escape would show up beside it.
struct Sandbox {
  std::string root = ProcessHome().root() + "/sandbox";
  // Two levels below root, so an entry climbing one folder would land in outer and one climbing
  // two in root itself, both within what the tests list from root.
  std::string base = root + "/outer/base";
  // The base folder has to exist before extraction, because the extractor writes nothing when it
  // is missing.
  Sandbox() { MakeFolders(base); }
  ~Sandbox() { std::filesystem::remove_all(root); }
};

// Lists files relative to root, which must come without a trailing slash: the substr drops root
// and one separator, so "<root>/outer/base/up.txt" gives "outer/base/up.txt". Folders are left
// out, so an empty one never shows in a comparison.
std::set<std::string> FilesBelow(const std::string& root) {
  std::set<std::string> files;
  for (const auto& [path, content] : RecordTree(root)) {
    if (content != "<folder>") files.insert(path.substr(root.size() + 1));
  }
  return files;
}

// Drops the result of each Extract, so callers have to check the outcome on disk.
void ExtractAll(ZipExtractor& zip, Placement placement = Placement::kReplaceExisting) {
  for (const ZipEntry& entry : zip.Entries()) zip.Extract(entry, placement);
}

}  // namespace

// Names are reduced, not refused: both slash kinds separate, a drive prefix and leading slashes
// go, and ".." removes at most what the name itself has built up. "sub/../../../x/climb.txt" loses
// "sub" to the first "..", the other two have nothing left to remove, and "x/climb.txt" remains. A
// name reduced to nothing is not written.
TEST(ZipExtraction, EveryEntryStaysInsideTheBaseFolder) {
  const struct {
    const char* name;
    const char* lands;  // below the base folder; empty: not written
  } cases[] = {
      {"plain.txt", "plain.txt"},
      {"../up.txt", "up.txt"},
      {"../../../../far-up.txt", "far-up.txt"},
      {"..\\back.txt", "back.txt"},
      {"sub/../../../x/climb.txt", "x/climb.txt"},
      {"a\\..\\..\\b\\mixed.txt", "b/mixed.txt"},
      {"/abs/olute.txt", "abs/olute.txt"},
      {"//server/share/unc.txt", "server/share/unc.txt"},
      {"C:drive.txt", "drive.txt"},
      {"C:\\Windows\\drive-path.txt", "Windows/drive-path.txt"},
      {"C:/../drive-up.txt", "drive-up.txt"},
      {"\xc3\xa9:wide-drive.txt", "wide-drive.txt"},
      {"sub\\dir/nested.txt", "sub/dir/nested.txt"},
      {"./here/./dot.txt", "here/dot.txt"},
      {"..", ""},
      {"../..", ""},
      {"C:/..", ""},
  };
  std::vector<CraftedEntry> entries;
  std::set<std::string> expected;
  for (const auto& c : cases) {
    // Each entry's content repeats its raw name, so a file landing in another entry's place would
    // be noticed.
    entries.push_back({c.name, std::string("from ") + c.name});
    if (*c.lands != '\0') expected.insert(std::string("outer/base/") + c.lands);
  }
  const std::string archive = CraftZip(entries);
  Sandbox sandbox;
  ZipExtractor zip(archive, sandbox.base);
  ASSERT_TRUE(zip.IsOpen());
  // Names that come to nothing are still listed; only Extract turns them down.
  ASSERT_EQ(zip.Entries().size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].name);
    EXPECT_EQ(zip.Entries()[i].name, cases[i].name);
    EXPECT_EQ(zip.Extract(zip.Entries()[i], Placement::kReplaceExisting), *cases[i].lands != '\0');
    if (*cases[i].lands != '\0') {
      EXPECT_EQ(ReadFile(sandbox.base + "/" + cases[i].lands), std::string("from ") + cases[i].name);
    }
  }
  // Compares the whole sandbox, so a stray file beside the base folder fails the test too.
  EXPECT_EQ(FilesBelow(sandbox.root), expected);
}

TEST(ZipExtraction, FoldersAttributesAndTimes) {
  // The attribute value makes this file come out as 0444, while dated.txt, given none, gets 0644.
  // In the same field, 0x30 makes a folder of "marked-folder" although its name has no trailing
  // slash.
  CraftedEntry readOnly{"locked.txt", "read only", 0x21};
  CraftedEntry dated{"dated.txt", "dated"};
  // The seconds are even because zip's DOS times count in steps of two. The final -1 leaves
  // daylight saving time for mktime to work out.
  dated.time = {58, 59, 23, 31, 11, 120, 0, 0, -1};  // 2020-12-31 23:59:58 local
  const std::string archive = CraftZip({{"empty-folder/", "", 0x10},
                                        {"../escaping-folder/", "", 0x10},
                                        {"marked-folder", "", 0x30},
                                        readOnly,
                                        dated});
  Sandbox sandbox;
  // The base folder is given with a trailing slash here and without one elsewhere; both forms must
  // work.
  ZipExtractor zip(archive, sandbox.base + "/");
  ExtractAll(zip);
  for (const char* folder : {"empty-folder", "escaping-folder", "marked-folder"}) {
    EXPECT_TRUE(std::filesystem::is_directory(sandbox.base + "/" + folder)) << folder;
  }
  struct stat info {};
  ASSERT_EQ(stat((sandbox.base + "/locked.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0444u);
  ASSERT_EQ(stat((sandbox.base + "/dated.txt").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0644u);
  // mktime may rewrite its argument, so it gets a copy.
  std::tm local = dated.time;
  EXPECT_EQ(info.st_mtime, std::mktime(&local));
  EXPECT_EQ(ReadFile(sandbox.base + "/dated.txt"), "dated");

  // A second extraction replaces the files, the read-only one included.
  const std::string newer = CraftZip({{"locked.txt", "replaced"}});
  ZipExtractor again(newer, sandbox.base);
  ExtractAll(again);
  EXPECT_EQ(ReadFile(sandbox.base + "/locked.txt"), "replaced");
}

TEST(ZipExtraction, KeepingAnExistingFile) {
  const std::string archive = CraftZip({{"settings.ini", "defaults"}, {"fresh.ini", "defaults"}});
  Sandbox sandbox;
  WriteFile(sandbox.base + "/settings.ini", "the user's own");
  ZipExtractor zip(archive, sandbox.base);
  ASSERT_EQ(zip.Entries().size(), 2u);
  // False also means that an existing file was kept, not only that writing failed.
  EXPECT_FALSE(zip.Extract(zip.Entries()[0], Placement::kKeepExisting));
  EXPECT_TRUE(zip.Extract(zip.Entries()[1], Placement::kKeepExisting));
  EXPECT_EQ(ReadFile(sandbox.base + "/settings.ini"), "the user's own");
  EXPECT_EQ(ReadFile(sandbox.base + "/fresh.ini"), "defaults");
  EXPECT_EQ(FilesBelow(sandbox.base), (std::set<std::string>{"settings.ini", "fresh.ini"}));
}

TEST(ZipExtraction, DamagedArchivesAndEntriesLeaveNothingBehind) {
  const std::string good = CraftZip({{"first.txt", std::string(5000, 'a') + "first"},
                                     {"second.txt", std::string(5000, 'b') + "second"}});
  // The first entry's compressed data begins after its 30-byte local header and its name.
  std::string badFirstEntry = good;
  // The name "first.txt" has 9 characters, so the data starts at byte 39 and byte 42 is changed.
  // The central directory stays intact, which is why both entries are still listed below.
  badFirstEntry[30 + 9 + 3] ^= 0x55;
  // The cut reaches the end record, at least 22 bytes long, without which the entries cannot be
  // located.
  std::string truncated = good.substr(0, good.size() - 30);
  // The 70000 bytes exceed the 65557 (22 plus a comment of up to 65535) within which an end record
  // can start, counted from the end.
  for (const std::string& archive : {std::string(), std::string("PK\x03\x04 not really"),
                                     std::string(70000, '\xff'), truncated}) {
    Sandbox sandbox;
    ZipExtractor zip(archive, sandbox.base);
    EXPECT_FALSE(zip.IsOpen());
    EXPECT_TRUE(zip.Entries().empty());
    EXPECT_TRUE(FilesBelow(sandbox.root).empty());
  }

  Sandbox sandbox;
  ZipExtractor zip(badFirstEntry, sandbox.base);
  ASSERT_EQ(zip.Entries().size(), 2u);
  EXPECT_FALSE(zip.Extract(zip.Entries()[0], Placement::kReplaceExisting));
  // A damaged entry must not stop the ones after it from being extracted.
  EXPECT_TRUE(zip.Extract(zip.Entries()[1], Placement::kReplaceExisting));
  EXPECT_EQ(FilesBelow(sandbox.root), std::set<std::string>{"outer/base/second.txt"});
  EXPECT_EQ(ReadFile(sandbox.base + "/second.txt"), std::string(5000, 'b') + "second");
}

TEST(ZipExtraction, UnwritableTargets) {
  const std::string archive = CraftZip({{"blocked/file.txt", "x"}, {"taken", "x"}, {"ok.txt", "x"}});
  Sandbox sandbox;
  WriteFile(sandbox.base + "/blocked", "a file where a folder should be");
  MakeFolders(sandbox.base + "/taken");
  ZipExtractor zip(archive, sandbox.base);
  ASSERT_EQ(zip.Entries().size(), 3u);
  EXPECT_FALSE(zip.Extract(zip.Entries()[0], Placement::kReplaceExisting));
  EXPECT_FALSE(zip.Extract(zip.Entries()[1], Placement::kReplaceExisting));
  EXPECT_TRUE(zip.Extract(zip.Entries()[2], Placement::kReplaceExisting));
  // "taken" is still there, but as a folder it is not listed.
  EXPECT_EQ(FilesBelow(sandbox.base), (std::set<std::string>{"blocked", "ok.txt"}));

  // Without its base folder nothing is written, not even the folder.
  ZipExtractor nowhere(archive, sandbox.root + "/missing");
  // Entry 2 is the one that succeeded above, so only the missing base folder can make it fail
  // here.
  EXPECT_FALSE(nowhere.Extract(nowhere.Entries()[2], Placement::kReplaceExisting));
  EXPECT_FALSE(PathExists(sandbox.root + "/missing"));
}
