// New builds that fail on the player's machine, with the real program on the login screen: one
// that the loader refuses (a library this machine lacks) and one that crashes before its first
// window. Either way a login screen of ours stays on screen, the installed program still starts,
// and the next start does not fetch the failed build again.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>

#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "update/tried_builds.h"

using namespace testing_support;
using namespace update_testing;

namespace {

const char kLoginScreen[] = "^Veltrisk登录器$";

std::string BuildPath(const std::string& name) { return ProcessHome().root() + "/builds/" + name; }

// The real program, needing a version of a library that this machine does not have.
void MakeBuildNeedingAMissingLibrary(const std::string& path, const std::string& base, const std::string& key) {
  MakeLauncher(path, "1.0.2.0", base, key);
  std::string content = ReadFile(path);
  const std::size_t needed = content.find("libminizip.so.1");
  ASSERT_NE(needed, std::string::npos);
  content[needed + std::string("libminizip.so.").size()] = '9';
  WriteFile(path, content);
  SignFile(key, path);
}

std::string LogText(const UserFolders& user) {
  std::string text;
  if (PathExists(user.log)) {
    for (const std::string& message : ReadLogMessages(user.log)) text += message + "\n";
  }
  return text;
}

// The installed program started as a player starts it, until its check has written `message`;
// its login screen is then on screen. Ends it and everything it started.
void StartUntilLogged(const UserFolders& user, const std::string& message) {
  ChildProcess launcher(user.installed, {user.installed});
  EXPECT_TRUE(WaitForLogMessage(user.log, message, 120000)) << launcher.Stderr();
  EXPECT_NE(gui_test::FindWindowByName(kLoginScreen), 0UL) << launcher.Stderr();
  ExpectNoSanitizerReport(launcher.Stderr());
  kill(-launcher.pid(), SIGKILL);
}

std::optional<TriedBuild> TheOneTried(const UserFolders& user) {
  const auto tried = ParseTriedBuilds(ReadFile(user.appData + "res/tried_builds"));
  if (!tried || tried->size() != 1) return std::nullopt;
  return tried->front();
}

void ExpectRememberedAsFailed(const UserFolders& user, const std::string& address) {
  const std::optional<TriedBuild> tried = TheOneTried(user);
  ASSERT_TRUE(tried) << ReadFile(user.appData + "res/tried_builds");
  EXPECT_EQ(tried->version, "1.0.2.0");
  EXPECT_EQ(tried->address, address);
  EXPECT_NE(tried->failedAt, 0);
}

// What a check logs when the version service offers the failed build again.
std::string NotFetchedAgain(const UserFolders& user) {
  const std::optional<TriedBuild> tried = TheOneTried(user);
  return "Failed build check, 1.0.2.0 failed to run at " + (tried ? FailureTimeText(tried->failedAt) : "?") +
         ", not downloaded again.";
}

}  // namespace

// The version service offers a signed build 1.0.2.0, made by `makeNewer` for the simulator's
// address, to the installed launcher 1.0.1.0 with the same signer.
class FailedNewBuild : public update_testing::FreshUserData {
 protected:
  using BuildMaker = std::function<void(const std::string& path, const std::string& base, const std::string& key)>;

  void OfferToInstalledLauncher(const BuildMaker& makeNewer) {
    gui_test::StartGui();
    MakeFolders(user.appData + "res");
    const std::string key = MakeSigningKey("publisher");
    const std::string newer = BuildPath("veltrisk-1.0.2.0");
    WriteFile(newer, "placeholder");
    simulator.emplace(std::vector<std::string>{"--offer", newer, "--offer-version", "1.0.2.0"});
    makeNewer(newer, simulator->base(), key);
    MakeLauncher(user.installed, "1.0.1.0", simulator->base(), key);
    installedBytes = ReadFile(user.installed);
    installedMode = std::filesystem::status(user.installed).permissions();
    offeredAddress = simulator->base() + "/builds/veltrisk-1.0.2.0";
  }

  const UserFolders user{ProcessHome().DataHome()};
  std::optional<Simulator> simulator;
  std::string installedBytes;
  std::filesystem::perms installedMode{};
  std::string offeredAddress;
};

TEST_F(FailedNewBuild, ABuildTheLoaderRefusesIsDroppedAndTheLoginStays) {
  OfferToInstalledLauncher(MakeBuildNeedingAMissingLibrary);

  {
    ChildProcess launcher(user.installed, {user.installed});
    ASSERT_TRUE(WaitForLogMessage(
        user.log, "Start check failed, 1.0.2.0 ended with exit status 127 before it ran, update refused.", 120000))
        << launcher.Stderr();
    // The launcher goes on with its login, and nothing else took its place.
    EXPECT_NE(gui_test::FindWindowByName(kLoginScreen), 0UL);
    EXPECT_TRUE(launcher.Running());
    EXPECT_NE(launcher.Stderr().find("libminizip.so.9"), std::string::npos) << launcher.Stderr();
    ExpectNoSanitizerReport(launcher.Stderr());
    kill(-launcher.pid(), SIGKILL);
  }
  EXPECT_EQ(ReadFile(user.installed), installedBytes);
  EXPECT_FALSE(PathExists(user.temp));

  ExpectRememberedAsFailed(user, offeredAddress);
  StartUntilLogged(user, NotFetchedAgain(user));
  EXPECT_EQ(CountRequests(simulator->Log(), "GET /builds/"), 1) << simulator->Log();
}

TEST_F(FailedNewBuild, ABuildThatCrashesBeforeItsFirstWindowGivesThePreviousBuildBack) {
  OfferToInstalledLauncher([](const std::string& path, const std::string& base, const std::string& key) {
    MakeCrashingBuild(path, "1.0.2.0", base, key);
  });

  {
    // It applies itself, the launcher hands over and ends, and the new build crashes as the
    // installed program: the previous build is back in its place and runs.
    ChildProcess launcher(user.installed, {user.installed});
    ASSERT_TRUE(WaitForLogMessage(user.log, "Rollback, 1.0.2.0 ended with signal 6 before its first window, 1.0.1.0 restored.",
                                  120000))
        << launcher.Stderr() << LogText(user);
    EXPECT_EQ(ReadFile(user.installed), installedBytes);
    // The restored build's own check, on its login screen, leaves the failed build where it is.
    EXPECT_TRUE(WaitForLogMessage(user.log, NotFetchedAgain(user), 120000)) << launcher.Stderr();
    EXPECT_NE(gui_test::FindWindowByName(kLoginScreen), 0UL);
    ExpectNoSanitizerReport(launcher.Stderr());
    kill(-launcher.pid(), SIGKILL);
  }
  EXPECT_EQ(ReadFile(user.installed), installedBytes);
  EXPECT_EQ(std::filesystem::status(user.installed).permissions(), installedMode);
  EXPECT_FALSE(PathExists(user.installed + ".previous"));
  EXPECT_FALSE(PathExists(user.temp));
  ExpectRememberedAsFailed(user, offeredAddress);
  EXPECT_EQ(CountRequests(simulator->Log(), "GET /builds/"), 1) << simulator->Log();

  // The installed copy still starts, with its login.
  StartUntilLogged(user, NotFetchedAgain(user));
  EXPECT_EQ(CountRequests(simulator->Log(), "GET /builds/"), 1) << simulator->Log();
}
