// Emptying one folder of the cache, without a browser session or a window.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "mainwindow/cache_cleaning.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;
using testing_support::MakeFolders;
using testing_support::ProcessHome;
using testing_support::WriteFile;

TEST(CleanFolder, KeepsTheTopFolderAndAnswersWhetherItCouldBeListed) {
  const std::string top = ProcessHome().root() + "/top";
  // The file sits two folders down, so the top ends up empty only if the cleaning descends and
  // removes the emptied folders too.
  MakeFolders(top + "/a/b");
  WriteFile(top + "/a/b/c", "x");
  testing::internal::CaptureStderr();
  EXPECT_TRUE(CleanFolder(top));
  EXPECT_FALSE(CleanFolder(top + "/missing"));
  testing::internal::GetCapturedStderr();
  // Checked separately because is_empty is also true of a zero-length file and throws when the
  // path is gone.
  EXPECT_TRUE(fs::is_directory(top));
  EXPECT_TRUE(fs::is_empty(top));
}
