// The whole update with real processes: an installed, signed launcher checks in, downloads a
// newer signed build and hands over; the new build replaces the installed file and starts it.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>

#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "platform/file_md5.h"
#include "update/file_version.h"
#include "update/update_lock.h"

using namespace testing_support;
using namespace update_testing;

namespace {

const std::string kNoUpdate = "update-probe: no update, the launcher goes on";
const std::string kQuery = "/getClientVersion.php?p=nurvo&g=veltris&v=1.0.1.0";

std::string BuildPath(const std::string& name) { return ProcessHome().root() + "/builds/" + name; }

// The offer of the simulator: the file must exist when it starts; its content can follow.
std::string PlaceholderBuild(const std::string& name) {
  WriteFile(BuildPath(name), "placeholder");
  return BuildPath(name);
}

// `replyFormat` is the simulator's --offer-reply; "{url}" is the build's address.
std::vector<std::string> DownloadedLines(const std::string& base, const std::string& build,
                                         const std::string& replyFormat = "{url}") {
  const std::string address = base + "/builds/" + std::filesystem::path(build).filename().string();
  std::string reply = replyFormat;
  reply.replace(reply.find("{url}"), 5, address);
  const std::string size = std::to_string(std::filesystem::file_size(build));
  return {base + kQuery,
          "Http QueryInfoStatusCode:200",
          "Server response check version msg:" + reply,
          "ExcuUpdate,URL=" + reply,
          "Http QueryInfoStatusCode:200",
          "Content length:" + size,
          "Finish download,file size=" + size,
          "Finish download,file md5=" + platform::FileMd5Hex(build)};
}

void ExpectLauncherWentOn(ChildProcess& probe) {
  EXPECT_EQ(probe.WaitForExit(60000), 0);
  EXPECT_NE(probe.Stdout().find(kNoUpdate), std::string::npos) << probe.Stdout() << probe.Stderr();
  EXPECT_EQ(probe.Stderr().find("veltrisk: role="), std::string::npos) << probe.Stderr();
}

}  // namespace

class UpdateRoad : public update_testing::FreshUserData {};

TEST_F(UpdateRoad, InstalledLauncherIsReplacedByTheNewerBuildAndRunsIt) {
  // A service that prints its reply as a line, blanks around it, is understood all the same.
  const struct {
    std::string folder;
    std::string reply;
  } cases[] = {{"data", "{url}"}, {"data with blanks", " {url}\t\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.folder);
    const UserFolders user(ProcessHome().root() + "/" + c.folder);
    ScopedEnvironment dataHome("XDG_DATA_HOME", user.data);
    MakeFolders(user.appData + "res");
    const std::string key = MakeSigningKey("publisher");
    const std::string newer = PlaceholderBuild("veltrisk-1.0.2.0");
    Simulator simulator({"--offer", newer, "--offer-version", "1.0.2.0", "--offer-reply", c.reply});
    MakeBuild(newer, "1.0.2.0", simulator.base(), key);
    InstallProbe(user.installed, simulator.base(), key);

    ChildProcess launcher(user.installed, {user.installed});
    // The replaced program runs as a launcher from the installed path.
    ASSERT_TRUE(launcher.WaitForStderr("veltrisk: role=launcher", 60000)) << launcher.Stderr();
    EXPECT_EQ(launcher.WaitForExit(20000), 0);
    EXPECT_EQ(launcher.Stdout(), "");  // ended in the hand-over, not after the check

    const std::string err = launcher.Stderr();
    EXPECT_LT(err.find("veltrisk: role=update-apply"), err.find("veltrisk: role=launcher")) << err;
    ExpectNoSanitizerReport(err);
    EXPECT_EQ(ReadFile(user.installed), ReadFile(newer));
    EXPECT_EQ(GetFileVersionText(user.installed), "1.0.2.0");
    EXPECT_EQ(ReadFile(user.temp), ReadFile(newer));  // stays until the next check

    // The update-apply role closes its story once the replaced program runs.
    ASSERT_TRUE(WaitForLogMessage(user.log, kEnd));

    std::vector<std::string> expected = DownloadedLines(simulator.base(), newer, c.reply);
    expected.push_back("Finish download,current file md5=" + platform::FileMd5Hex(newer));
    expected.push_back("Update success.Current Version:1.0.2.0");
    expected.push_back(kEnd);
    EXPECT_EQ(ReadLogMessages(user.log), expected);
  }
}

TEST_F(UpdateRoad, CheckWithoutUpdateTrimsTheLogAndGoesOn) {
  const UserFolders user(ProcessHome().DataHome());
  const std::string key = MakeSigningKey("publisher");
  Simulator simulator;
  InstallProbe(user.installed, simulator.base(), key);

  // Without a resource folder nothing is logged, and the check runs all the same.
  ChildProcess quiet(user.installed, {user.installed});
  ExpectLauncherWentOn(quiet);
  EXPECT_FALSE(PathExists(user.log));
  EXPECT_NE(simulator.Log().find(kQuery), std::string::npos);

  // A log beyond ten mebibytes is deleted before the check's first line.
  WriteFile(user.log, "");
  std::filesystem::resize_file(user.log, 10485761);
  ChildProcess launcher(user.installed, {user.installed});
  ExpectLauncherWentOn(launcher);
  EXPECT_EQ(ReadLogMessages(user.log),
            (std::vector<std::string>{simulator.base() + kQuery, "Http QueryInfoStatusCode:200",
                                      "Server response check version msg:0", "Finish Update.", kEnd}));
}

// After a failed hand-over the new build runs as the launcher from the cache folder: its own check
// leaves its running file alone.
TEST_F(UpdateRoad, ALauncherRunningFromTheTemporaryBuildKeepsItsFile) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  Simulator simulator;
  InstallProbe(user.temp, simulator.base(), MakeSigningKey("publisher"));
  const std::string build = ReadFile(user.temp);
  ChildProcess launcher(user.temp, {user.temp});
  ExpectLauncherWentOn(launcher);
  EXPECT_NE(simulator.Log().find(kQuery), std::string::npos);
  EXPECT_EQ(ReadFile(user.temp), build);
}

TEST_F(UpdateRoad, BuildsNotSignedByTheLaunchersOwnSignerAreRefusedAndDeleted) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  const std::string strangerKey = MakeSigningKey("stranger");
  struct Case {
    const char* name;
    std::string buildKey;
    bool flipByte;
    std::string launcherKey;
  } cases[] = {
      {"unsigned download", "", false, key},
      {"download signed by another key", strangerKey, false, key},
      {"signed download with a flipped byte", key, true, key},
      {"unsigned running launcher", key, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(user.log);
    const std::string newer = PlaceholderBuild("veltrisk-1.0.2.0");
    Simulator simulator({"--offer", newer, "--offer-version", "1.0.2.0"});
    MakeBuild(newer, "1.0.2.0", simulator.base(), c.buildKey);
    if (c.flipByte) {
      std::string content = ReadFile(newer);
      content[content.size() / 3] ^= 0x40;
      WriteFile(newer, content);
    }
    InstallProbe(user.installed, simulator.base(), c.launcherKey);
    const std::string installedBefore = ReadFile(user.installed);

    ChildProcess launcher(user.installed, {user.installed});
    ExpectLauncherWentOn(launcher);
    std::vector<std::string> expected = DownloadedLines(simulator.base(), newer);
    expected.push_back("Signature check failed, update refused.");
    EXPECT_EQ(ReadLogMessages(user.log), expected);
    EXPECT_FALSE(PathExists(user.temp));
    EXPECT_EQ(ReadFile(user.installed), installedBefore);
  }
}

TEST_F(UpdateRoad, OnlyBuildsNewerThanTheRunningOneAreTaken) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  struct Case {
    const char* name;
    std::string version;  // empty: the very file that runs is offered again
  } cases[] = {
      {"replay of the running build", ""},
      {"older build", "1.0.0.9"},
      // Its digits read as one number (10010) would beat the running 1.0.1.0 (1010).
      {"older build by the last number", "1.0.0.10"},
      {"same version, other bytes", "1.0.1.0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(user.log);
    const std::string offered = c.version.empty() ? user.installed : PlaceholderBuild("veltrisk-" + c.version);
    if (c.version.empty()) WriteFile(offered, "placeholder");
    // The service offers it to every client, whatever version the client sends.
    Simulator simulator({"--offer", offered, "--offer-version", "1.0.2.0", "--offer-any-version"});
    std::filesystem::remove(user.installed);  // a fresh copy, with the program's mode
    InstallProbe(user.installed, simulator.base(), key);
    if (!c.version.empty()) MakeBuild(offered, c.version, simulator.base(), key);
    const std::string installedBefore = ReadFile(user.installed);

    ChildProcess launcher(user.installed, {user.installed});
    ExpectLauncherWentOn(launcher);
    std::vector<std::string> expected = DownloadedLines(simulator.base(), offered);
    const std::string offeredVersion = c.version.empty() ? "1.0.1.0" : c.version;
    expected.push_back("Version check failed, " + offeredVersion + " is not newer than 1.0.1.0, update refused.");
    EXPECT_EQ(ReadLogMessages(user.log), expected);
    EXPECT_FALSE(PathExists(user.temp));
    EXPECT_EQ(ReadFile(user.installed), installedBefore);
    // One question per run: no hand-over, so no second launcher asking again.
    EXPECT_EQ(CountRequests(simulator.Log(), "GET /getClientVersion.php"), 1) << simulator.Log();
  }
}

// An old copy started from another folder asks with its own old version and is offered a build
// newer than itself; the file that build would replace is the newer installed one.
TEST_F(UpdateRoad, AnOldCopyStartedElsewhereNeverDowngradesTheInstallation) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  const std::string offered = PlaceholderBuild("veltrisk-1.0.3.0");
  Simulator simulator({"--offer", offered, "--offer-version", "1.0.3.0"});
  MakeBuild(offered, "1.0.3.0", simulator.base(), key);
  MakeBuild(user.installed, "1.0.5.0", simulator.base(), key);
  const std::string installedBytes = ReadFile(user.installed);
  const std::string oldCopy = ProcessHome().root() + "/Downloads/veltrisk";
  InstallProbe(oldCopy, simulator.base(), key, "1.0.0.0");

  ChildProcess launcher(oldCopy, {oldCopy});
  ExpectLauncherWentOn(launcher);
  std::vector<std::string> expected = DownloadedLines(simulator.base(), offered);
  expected[0] = simulator.base() + "/getClientVersion.php?p=nurvo&g=veltris&v=1.0.0.0";
  expected.push_back("Version check failed, 1.0.3.0 is not newer than the installed 1.0.5.0, update refused.");
  EXPECT_EQ(ReadLogMessages(user.log), expected);
  EXPECT_EQ(ReadFile(user.installed), installedBytes);
  EXPECT_FALSE(PathExists(user.temp));
}

TEST_F(UpdateRoad, SecondLauncherSkipsItsCheckWhileAnotherUpdates) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  Simulator simulator;
  InstallProbe(user.installed, simulator.base(), MakeSigningKey("publisher"));
  // The first launcher's download, half done.
  MakeFolders(user.data + "/cache");
  WriteFile(user.temp, "half of a build");
  {
    // This test process stands for the first launcher.
    const UpdateLock firstLauncher(user.data + "/cache", std::chrono::milliseconds(0));
    ASSERT_TRUE(firstLauncher.IsHeld());
    ChildProcess second(user.installed, {user.installed});
    ExpectLauncherWentOn(second);
    EXPECT_EQ(ReadLogMessages(user.log),
              std::vector<std::string>{"Another launcher is updating, this check is skipped."});
    EXPECT_EQ(ReadFile(user.temp), "half of a build");
    EXPECT_EQ(simulator.Log().find("getClientVersion.php"), std::string::npos);
  }
  // Once the first one is done, the next launcher checks again.
  std::filesystem::remove(user.log);
  ChildProcess third(user.installed, {user.installed});
  ExpectLauncherWentOn(third);
  EXPECT_EQ(ReadLogMessages(user.log),
            (std::vector<std::string>{simulator.base() + kQuery, "Http QueryInfoStatusCode:200",
                                      "Server response check version msg:0", "Finish Update.", kEnd}));
  EXPECT_FALSE(PathExists(user.temp));
}

TEST_F(UpdateRoad, BuildThatCannotBeStartedLeavesTheLauncherGoingOn) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  // Newer and signed by the right key, but the loader it names does not exist.
  const std::string notAProgram = BuildPath("not-a-program");
  MakeBuild(notAProgram, "1.0.2.0", "http://127.0.0.1:1", "");
  std::string content = ReadFile(notAProgram);
  const std::size_t loader = content.find("ld-linux");
  ASSERT_NE(loader, std::string::npos);
  content[loader] = 'X';
  WriteFile(notAProgram, content);
  SignFile(key, notAProgram);
  Simulator simulator({"--offer", notAProgram, "--offer-version", "1.0.2.0"});
  InstallProbe(user.installed, simulator.base(), key);

  ChildProcess launcher(user.installed, {user.installed});
  ExpectLauncherWentOn(launcher);
  std::vector<std::string> expected = DownloadedLines(simulator.base(), notAProgram);
  expected.push_back("Start process failed,path=" + user.temp);
  EXPECT_EQ(ReadLogMessages(user.log), expected);
}

// The launcher as a player starts it: the check on the login screen's first page hands over to the
// newer build, and the launcher ends at once, without a login; the new build takes its place.
TEST_F(UpdateRoad, TheChecksHandOverOnTheLoginScreenEndsTheLauncherAtOnce) {
  gui_test::StartGui();
  const UserFolders user(ProcessHome().DataHome());
  const std::string key = MakeSigningKey("publisher");
  const std::string newer = PlaceholderBuild("veltrisk-1.0.2.0");
  Simulator simulator({"--offer", newer, "--offer-version", "1.0.2.0"});
  MakeLauncher(newer, "1.0.2.0", simulator.base(), key);
  const std::string copy = ProcessHome().root() + "/Downloads/veltrisk";
  MakeLauncher(copy, "1.0.1.0", simulator.base(), key);

  ChildProcess launcher(copy, {copy});
  EXPECT_EQ(launcher.WaitForExit(120000), 0) << launcher.Stderr();
  // The new build replaced the installed copy and runs it: a launcher with a login screen of its own.
  ASSERT_NE(gui_test::FindWindowByName("^Veltrisk登录器$"), 0UL) << launcher.Stderr();
  const std::string err = launcher.Stderr();
  EXPECT_LT(err.find("veltrisk: role=launcher"), err.find("veltrisk: role=update-apply")) << err;
  EXPECT_LT(err.find("veltrisk: role=update-apply"), err.rfind("veltrisk: role=launcher")) << err;
  ExpectNoSanitizerReport(err);
  EXPECT_EQ(ReadFile(user.installed), ReadFile(newer));
  const std::vector<std::string> log = ReadLogMessages(user.log);
  EXPECT_NE(std::find(log.begin(), log.end(), "Update success.Current Version:1.0.2.0"), log.end());
  // The new launcher and what it started share the first one's process group.
  kill(-launcher.pid(), SIGKILL);
}
