// The package's menu entry and the one the program writes for each user show as one entry: the
// package's before the user's first start, the user's (starting the installed copy) after it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "tests/install/install_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

TEST(PackageMenuEntry, ThePackagesEntryAndTheUsersShowAsOne) {
  TempHome home;
  // The package's data folder holds nothing but its entry, as /usr/share would.
  const std::string packageData = home.root() + "/usr-share";
  WriteFile(packageData + "/applications/Nurvo-Veltrisk-Veltrisk.desktop",
            ReadFile(SourceDir() + "/packaging/Nurvo-Veltrisk-Veltrisk.desktop"));
  setenv("XDG_DATA_DIRS", packageData.c_str(), 1);
  // Menus leave out entries whose program is not there: the package's is on the PATH.
  const std::string packageBin = home.root() + "/usr-bin";
  WriteFile(packageBin + "/veltrisk", "");
  std::filesystem::permissions(packageBin + "/veltrisk", std::filesystem::perms(0755));
  const std::string path = std::getenv("PATH");
  setenv("PATH", (packageBin + ":" + path).c_str(), 1);
  const auto menu = [] {
    std::string listing;
    EXPECT_EQ(RunToEnd({VELTRISK_MENU_ENTRIES_PROBE}, &listing), 0);
    return listing;
  };
  EXPECT_EQ(menu(), "Nurvo-Veltrisk-Veltrisk.desktop\tveltrisk 1\n");

  const std::string download = home.root() + "/Downloads/veltrisk";
  MakeFolders(home.Desktop());
  MakeBuild(download);
  ASSERT_EQ(RunBuild(download), 0);
  EXPECT_EQ(menu(), "Nurvo-Veltrisk-Veltrisk.desktop\t" + home.AppDataFolder() + "veltrisk 1\n");
  unsetenv("XDG_DATA_DIRS");
  setenv("PATH", path.c_str(), 1);
}
