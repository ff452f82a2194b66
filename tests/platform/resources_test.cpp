// The resources a build carries, read from its file on disk, and the tool that edits a copy.
#include <gtest/gtest.h>

#include "platform/elf_section.h"
#include "platform/own_resources.h"
#include "platform/resource_bundle.h"
#include "platform/version_resource.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

// Reads the bundle from the file on disk, not from the running process. A missing section is
// recorded as a failure, but an empty bundle is still returned, since gtest's ASSERT cannot be
// used in a function that returns a value.
platform::ResourceBundle BundleOf(const std::string& exe) {
  const auto packed = platform::ReadElfSection(exe, platform::kResourceSectionName);
  EXPECT_TRUE(packed.has_value());
  return platform::ResourceBundle::Parse(packed.value_or("")).value_or(platform::ResourceBundle{});
}

// The tool rewrites the file it is given, so the tests edit a copy and the built program stays
// intact for the others. cp also carries over the execute permission, which running the copy
// needs.
std::string CopyOfProgram() {
  const std::string copy = ProcessHome().root() + "/copy-of-veltrisk";
  EXPECT_EQ(RunToEnd({"cp", VeltriskExe(), copy}), 0);
  return copy;
}

}  // namespace

TEST(Resources, BuildCarriesStringsAndVersion) {
  const auto bundle = BundleOf(VeltriskExe());
  // Find returns a pointer that is null for an absent id, as 103 shows below, so this is checked
  // before the first dereference.
  ASSERT_NE(bundle.Find("STRING", 102), nullptr);
  EXPECT_EQ(*bundle.Find("STRING", 102), "Veltrisk");
  EXPECT_EQ(*bundle.Find("STRING", 107), "Veltrisk登录器");
  EXPECT_EQ(*bundle.Find("STRING", 197), "res//systemset.ini");
  EXPECT_EQ(*bundle.Find("STRING", 120), "/cache/zvveltristmpu.exe");
  EXPECT_EQ(bundle.Find("STRING", 103), nullptr);
  const auto version = platform::FindVersionResource(bundle);
  ASSERT_TRUE(version.has_value());
  ASSERT_EQ(version->translations.size(), 1u);
  // The key joins two four-digit hex halves without a separator; the tool takes the same pair as
  // 0804:03a8.
  EXPECT_EQ(platform::TranslationKey(version->translations[0]), "080403a8");
  EXPECT_EQ(version->JoinedFileVersions(), "1.0.1.0");
}

TEST(Resources, ToolEditsACopyWhichStillRuns) {
  const std::string copy = CopyOfProgram();
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", copy, "1.0.2.0"}), 0);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", copy, "191", "http://127.0.0.1:1/x y"}), 0);
  // A parsed bundle does not follow later edits to the file, so it is read again after each run of
  // the tool.
  auto bundle = BundleOf(copy);
  EXPECT_EQ(platform::FindVersionResource(bundle)->JoinedFileVersions(), "1.0.2.0");
  EXPECT_EQ(*bundle.Find("STRING", 191), "http://127.0.0.1:1/x y");
  EXPECT_EQ(*bundle.Find("STRING", 102), "Veltrisk");

  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", copy, "0804:03a8=1.0.3.0", "0409:04b0=9.9"}), 0);
  bundle = BundleOf(copy);
  EXPECT_EQ(platform::FindVersionResource(bundle)->JoinedFileVersions(), "1.0.3.09.9");

  ASSERT_EQ(RunToEnd({ResourceTool(), "drop-version", copy}), 0);
  EXPECT_FALSE(platform::FindVersionResource(BundleOf(copy)).has_value());

  std::string output;
  // After all the edits the copy must still load and start as a program, which reading its
  // resources alone would not show.
  EXPECT_EQ(RunToEnd({copy, "-frameWnd=", "1"}, &output), 0);
  EXPECT_NE(output.find("veltrisk: role=launcher"), std::string::npos) << output;
}

TEST(Resources, DamagedOrForeignFilesGiveNothing) {
  const std::string root = ProcessHome().root();
  WriteFile(root + "/empty", "");
  WriteFile(root + "/text", "not an executable at all");
  std::string truncated = ReadFile(VeltriskExe());
  // The first half keeps a valid ELF header, but the section table it points to usually lies near
  // the end of the file and is cut off.
  truncated.resize(truncated.size() / 2);
  WriteFile(root + "/truncated", truncated);
  // /bin/true stands for an intact executable without the resource section, and root is a folder,
  // not a file.
  for (const std::string& path : {root + "/missing", root + "/empty", root + "/text",
                                  root + "/truncated", std::string("/bin/true"), root}) {
    SCOPED_TRACE(path);
    EXPECT_FALSE(platform::ReadElfSection(path, platform::kResourceSectionName).has_value());
  }
  // The first input has the VRES0001 start with only four bytes after it, the second lacks that
  // start. Both must give nothing, not a partly filled bundle.
  EXPECT_FALSE(platform::ResourceBundle::Parse("VRES0001\x05PNG").has_value());
  EXPECT_FALSE(platform::ResourceBundle::Parse("nothing").has_value());
}
