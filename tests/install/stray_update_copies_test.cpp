// A launcher's installation removes the half-written copies of the installed build that killed
// writers left beside it, and nothing else.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>

#include "tests/install/install_test_support.h"
#include "tests/support/temp_home.h"
#include "update/update_lock.h"

using namespace install_testing;
using namespace testing_support;

namespace {

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

}  // namespace

TEST(StrayUpdateCopies, AStartRemovesWhatKilledWritersLeftAndNothingElse) {
  TempHome home;
  const std::string download = home.root() + "/Downloads/veltrisk";
  const std::string app = home.AppDataFolder();
  MakeFolders(home.Desktop());
  MakeBuild(download);
  ASSERT_EQ(RunBuild(download), 0);

  // What a killed installation or update-apply copy leaves: the installed name, a dot and six
  // letters or digits, or the previous build it kept. Everything else beside it is someone else's.
  const std::string outside = home.root() + "/kept-by-the-link";
  WriteFile(outside, "not ours");
  WriteFile(app + "veltrisk.k2Pq7Z", "half a build");
  WriteFile(app + "veltrisk.000000", "half a build");
  WriteFile(app + "veltrisk.previous", "the previous build");
  WriteFile(app + "veltrisk.previous2", "other");
  MakeFolders(app + "veltrisk.Folder/inside");
  std::filesystem::create_symlink(outside, app + "veltrisk.LinkZZ");
  WriteFile(app + "veltrisk.abc", "other");
  WriteFile(app + "veltrisk.abcdefg", "other");
  WriteFile(app + "veltrisk.ab-def", "other");
  WriteFile(app + "other.k2Pq7Z", "other");
  WriteFile(app + "res/systemset.ini.k2Pq7Z", "the settings writer's");
  const std::set<std::string> kept = {"res",          "veltrisk",        "veltrisk.Folder", "veltrisk.LinkZZ",
                                      "veltrisk.abc", "veltrisk.abcdefg", "veltrisk.ab-def", "other.k2Pq7Z",
                                      "veltrisk.previous2"};

  // While another process holds the update lock, a writer may be at work: nothing goes.
  {
    const UpdateLock otherWriter(home.DataHome() + "/cache", std::chrono::milliseconds(0));
    ASSERT_TRUE(otherWriter.IsHeld());
    ASSERT_EQ(RunBuild(download), 0);
    EXPECT_TRUE(PathExists(app + "veltrisk.k2Pq7Z"));
    EXPECT_TRUE(PathExists(app + "veltrisk.000000"));
    EXPECT_TRUE(PathExists(app + "veltrisk.previous"));
  }

  ASSERT_EQ(RunBuild(download), 0);
  EXPECT_EQ(NamesIn(app), kept);
  EXPECT_EQ(ReadFile(outside), "not ours");
  EXPECT_TRUE(PathExists(app + "veltrisk.Folder/inside"));
  EXPECT_TRUE(PathExists(app + "res/systemset.ini.k2Pq7Z"));
}
