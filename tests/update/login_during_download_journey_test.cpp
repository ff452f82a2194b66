// The player logs in while a signed newer build trickles in: the real launcher against the
// simulator in a private X server. The game comes at once, the download is dropped and no new
// build ever runs; the next start downloads again.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>

#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"

using namespace testing_support;
using namespace update_testing;

namespace {

std::string OfferedBuild() { return ProcessHome().root() + "/builds/veltrisk-1.0.2.0"; }

// The simulator needs the offered file as it starts; the build itself is made once its address
// is known.
std::vector<std::string> TrickledOffer() {
  MakeFolders(ProcessHome().root() + "/builds");
  WriteFile(OfferedBuild(), "placeholder");
  return {"--offer", OfferedBuild(), "--offer-version", "1.0.2.0", "--fail", "trickle"};
}

int BuildRequests(const std::string& simulatorLog) {
  return testing_support::CountRequests(simulatorLog, "GET /builds/veltrisk-1.0.2.0");
}

}  // namespace

class LoginDuringDownload : public LauncherSession {
 protected:
  LoginDuringDownload() : LauncherSession(TrickledOffer()) {}

  void SetUp() override {
    std::filesystem::remove_all(ProcessHome().DataHome());
    MakeFolders(ProcessHome().DataHome());
    PrepareDesktop();
    // Launcher and build signed by one key: the build would be taken, were it ever whole.
    const std::string key = MakeSigningKey("publisher");
    MakeBuild(OfferedBuild(), "1.0.2.0", simulator_.base(), key);
    CopyBuildTo(LauncherCopy());
    SignFile(key, LauncherCopy());
  }

  void TearDown() override {
    KillLauncher();
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  const UserFolders user_{ProcessHome().DataHome()};
};

TEST_F(LoginDuringDownload, TheGameComesTheDownloadIsDroppedAndTheNextStartTriesAgain) {
  StartProgram(LauncherCopy());
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  // The first bytes are in the temporary build.
  ASSERT_TRUE(gui_test::PumpUntil(
      [&] { return PathExists(user_.temp) && std::filesystem::file_size(user_.temp) >= 4; }, 60000))
      << simulator_.Log();

  LogIn();
  // The login ended once the check had stopped: all of this is done by the time the game shows.
  const std::vector<std::string> log = ReadLogMessages(user_.log);
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.back(), "Download dropped: the login ended before it finished.");
  EXPECT_FALSE(PathExists(user_.temp));
  EXPECT_EQ(ReadFile(user_.installed), ReadFile(LauncherCopy()));
  EXPECT_EQ(launcher_->Stderr().find("role=update-apply"), std::string::npos) << launcher_->Stderr();
  ExpectNoSanitizerReport(launcher_->Stderr());
  EXPECT_EQ(BuildRequests(simulator_.Log()), 1);

  // The next start asks again and downloads afresh.
  KillLauncher();
  ASSERT_TRUE(gui_test::PumpUntil([&] { return ProcessGone(launcher_->pid()); }));
  StartProgram(LauncherCopy());
  ASSERT_TRUE(gui_test::PumpUntil([&] { return BuildRequests(simulator_.Log()) == 2; }, 60000))
      << simulator_.Log() << launcher_->Stderr();
}
