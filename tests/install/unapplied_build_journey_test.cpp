// A new build that could not replace the installed program (its disk full, or its folder
// read-only) goes on as the launcher: the real program under Xvfb against the simulator, started
// from the cache folder as a launcher hands an update over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/mount.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"

using namespace testing_support;

namespace {

// Every file below `folder` with its content, the update log aside.
std::map<std::string, std::string> FilesBelow(const std::string& folder) {
  std::map<std::string, std::string> files;
  if (!std::filesystem::is_directory(folder)) return files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.is_regular_file() && entry.path().filename() != "update.log") {
      files[entry.path().string()] = ReadFile(entry.path().string());
    }
  }
  return files;
}

// The paths whose content differs between two sets of files, or that only one holds.
std::vector<std::string> Changed(const std::map<std::string, std::string>& before,
                                 const std::map<std::string, std::string>& after) {
  std::vector<std::string> changed;
  for (const auto& [path, content] : before) {
    if (!after.contains(path) || after.at(path) != content) changed.push_back(path);
  }
  for (const auto& [path, content] : after) {
    if (!before.contains(path)) changed.push_back(path);
  }
  return changed;
}

// Fills the file system of `folder` up to the last 64 KiB, which the update log's lines need.
void FillUpToTheLastPages(const std::string& folder) {
  const std::string reserve = folder + "/reserve";
  WriteFile(reserve, std::string(64 * 1024, 'r'));
  std::ofstream filler(folder + "/filler", std::ios::binary);
  const std::string block(4096, 'f');
  while (filler.write(block.data(), block.size()) && filler.flush()) {
  }
  std::filesystem::remove(reserve);
}

class UnappliedBuildJourney : public LauncherSession {
 protected:
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override {
    KillLauncher();
    gui_test::PumpUntil([&] { return ProcessesWith(temporaryBuild_).empty(); });
    if (mounted_) umount2(appData_.c_str(), MNT_DETACH);
    if (std::filesystem::exists(appData_)) {
      std::filesystem::permissions(appData_, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    }
  }

  // What the installation consists of: the program folder, the menu and desktop entries, the
  // installation record.
  std::map<std::string, std::string> Installation() const {
    std::map<std::string, std::string> files;
    for (const std::string& folder : {appData_, StartMenuPlatformFolder(), ProcessHome().Desktop(),
                                      ProcessHome().ConfigHome() + "/NurvoVeltrisk"}) {
      files.merge(FilesBelow(folder));
    }
    return files;
  }

  const std::string appData_ = ProcessHome().AppDataFolder();
  const std::string installed_ = appData_ + "veltrisk";
  const std::string temporaryBuild_ = ProcessHome().DataHome() + "/cache/zvveltristmp.exe";
  bool mounted_ = false;
};

}  // namespace

TEST_F(UnappliedBuildJourney, ANewBuildThatCouldNotReplaceTheInstalledOneLogsInWithoutInstallingItself) {
  // As the superuser, whom no folder permission stops, the program folder is a small file system
  // that the installation fills; anyone else gets a folder without write permission.
  MakeFolders(appData_);
  if (geteuid() == 0) {
    const auto size = std::filesystem::file_size(VeltriskExe()) + 4 * 1024 * 1024;
    const std::string options = "size=" + std::to_string(size);
    mounted_ = mount("tmpfs", appData_.c_str(), "tmpfs", 0, options.c_str()) == 0;
    if (!mounted_) GTEST_SKIP() << "no file system of our own to fill: " << std::strerror(errno);
  }
  // The player's installation, as a first start makes it.
  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return PathExists(UninstallMenuEntryPath()) && PathExists(installed_); }));
  KillLauncher();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return ProcessesWith(LauncherCopy()).empty(); }));
  if (mounted_) {
    FillUpToTheLastPages(appData_);
  } else {
    std::filesystem::permissions(appData_, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
  }
  const auto installation = Installation();

  // The new build the update fetched, handed over to as the update does.
  CopyBuildTo(temporaryBuild_);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", temporaryBuild_, "1.0.2.0"}), 0);
  StartProgram(temporaryBuild_, {"-d", installed_});
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  const std::vector<std::string> story = {"Update failure.Error Code:" + std::to_string(mounted_ ? ENOSPC : EACCES),
                                          update_testing::kEnd,
                                          "The new build was not applied: it goes on as the launcher without "
                                          "installing itself."};
  const auto toldItsStory = [&] {
    const auto log = update_testing::ReadLogMessages(appData_ + "res/update.log");
    return std::search(log.begin(), log.end(), story.begin(), story.end()) != log.end();
  };
  EXPECT_TRUE(gui_test::PumpUntil(toldItsStory)) << ReadFile(appData_ + "res/update.log");
  // The launcher's own update check has asked the service by now, as the second query shows.
  ASSERT_TRUE(gui_test::PumpUntil([&] {
    const std::string log = simulator_.Log();
    const std::string query = "GET /getClientVersion.php";
    const std::size_t first = log.find(query);
    return first != std::string::npos && log.find(query, first + 1) != std::string::npos;
  }, 60000));
  EXPECT_FALSE(PathExists(appData_ + "zvveltristmp.exe"));
  EXPECT_EQ(Changed(installation, Installation()), std::vector<std::string>{});
  update_testing::ExpectNoSanitizerReport(launcher_->Stderr());
}
