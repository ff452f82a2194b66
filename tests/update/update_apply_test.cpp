// The new build applying itself, started as the launcher hands over: it replaces the installed
// file, or logs why it could not, and goes on as the launcher either way.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "platform/file_md5.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"

using namespace testing_support;
using namespace update_testing;

class UpdateApply : public update_testing::FreshUserData {};

// The new build's file is gone while it runs (another launcher's check cleaned the cache): it
// still installs itself, from its running image, and starts the installed program.
TEST_F(UpdateApply, ABuildWhoseFileIsGoneStillInstallsAndStartsItself) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string newBuild = user.data + "/cache/zvveltristmp.exe";
  MakeBuild(newBuild, "1.0.2.0", "http://127.0.0.1:1", "");
  const std::string bytes = ReadFile(newBuild);
  // Started through a descriptor of the deleted file, the build's own path reads "… (deleted)".
  const int open = ::open(newBuild.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(open, 0);
  ASSERT_EQ(unlink(newBuild.c_str()), 0);
  ChildProcess apply("/proc/" + std::to_string(getpid()) + "/fd/" + std::to_string(open), {"-d", user.installed});
  ASSERT_TRUE(apply.WaitForStderr("veltrisk: role=launcher", 30000)) << apply.Stderr();
  EXPECT_EQ(apply.WaitForExit(20000), 0);
  close(open);
  ExpectNoSanitizerReport(apply.Stderr());
  EXPECT_EQ(ReadFile(user.installed), bytes);
  EXPECT_EQ(ReadLogMessages(user.log),
            (std::vector<std::string>{"Finish download,current file md5=" + platform::FileMd5Hex(user.installed),
                                      "Update success.Current Version:1.0.2.0", kEnd}));
}

TEST_F(UpdateApply, TargetThatCannotBeReplacedIsLoggedAndTheNewBuildGoesOnAsLauncher) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string newBuild = user.data + "/cache/zvveltristmp.exe";
  MakeBuild(newBuild, "1.0.2.0", "http://127.0.0.1:1", "");
  struct Case {
    const char* name;
    std::function<void()> block;
    std::function<void()> unblock;
    int errorCode;
  } cases[] = {
      {"read-only folder",
       [&] { std::filesystem::permissions(user.appData, std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove); },
       [&] { std::filesystem::permissions(user.appData, std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::add); },
       EACCES},
      {"folder in the target's place", [&] { MakeFolders(user.installed + "/x"); },
       [&] { std::filesystem::remove_all(user.installed); }, EISDIR},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The superuser writes into read-only folders.
    if (c.errorCode == EACCES && geteuid() == 0) continue;
    std::filesystem::remove(user.log);
    c.block();
    ChildProcess apply(newBuild, {"-d", user.installed});
    ASSERT_TRUE(apply.WaitForStderr("veltrisk: role=launcher", 30000)) << apply.Stderr();
    EXPECT_EQ(apply.WaitForExit(20000), 0);
    ExpectNoSanitizerReport(apply.Stderr());
    c.unblock();
    EXPECT_EQ(ReadLogMessages(user.log),
              (std::vector<std::string>{"Update failure.Error Code:" + std::to_string(c.errorCode), kEnd}));
    EXPECT_FALSE(PathExists(user.installed));
  }
}

// A build fetched by an old copy started from elsewhere is offered against that copy's version:
// it must still never take the place of an installed build that is as new or newer.
TEST_F(UpdateApply, ABuildNotNewerThanTheInstalledOneLeavesItAlone) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  const std::string fetched = user.data + "/cache/zvveltristmp.exe";
  MakeBuild(fetched, "1.0.3.0", "http://127.0.0.1:1", key);
  for (const std::string installedVersion : {"1.0.5.0", "1.0.3.0"}) {
    SCOPED_TRACE(installedVersion);
    std::filesystem::remove(user.log);
    std::filesystem::remove(user.installed);
    MakeBuild(user.installed, installedVersion, "http://127.0.0.1:1", key);
    const std::string installedBytes = ReadFile(user.installed);

    ChildProcess apply(fetched, {"-d", user.installed});
    ASSERT_TRUE(apply.WaitForStderr("veltrisk: role=launcher", 30000)) << apply.Stderr();
    EXPECT_EQ(apply.WaitForExit(20000), 0);
    ExpectNoSanitizerReport(apply.Stderr());
    EXPECT_EQ(ReadFile(user.installed), installedBytes);
    EXPECT_EQ(ReadLogMessages(user.log),
              (std::vector<std::string>{"Version check failed, 1.0.3.0 is not newer than the installed " +
                                            installedVersion + ", update refused.",
                                        kEnd}));
  }
}
