// A copy of the program older than the user's installation (the package's /usr/bin copy, a
// download started again) and one newer than it, each started as a player starts it: the real
// launcher under Xvfb against the simulator, which offers a build to older clients.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <thread>

#include "base/string_ids.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"

using namespace testing_support;

namespace {

std::size_t Count(const std::string& text, const std::string& what) {
  std::size_t count = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

// The versions the service was asked with, in order.
std::vector<std::string> VersionsAsked(const std::string& simulatorLog) {
  const std::string query = "GET /getClientVersion.php?p=nurvo&g=veltris&v=";
  std::vector<std::string> versions;
  for (std::size_t at = simulatorLog.find(query); at != std::string::npos; at = simulatorLog.find(query, at + 1)) {
    const std::size_t from = at + query.size();
    versions.push_back(simulatorLog.substr(from, simulatorLog.find_first_of(" \n", from) - from));
  }
  return versions;
}

void SetVersionAndSign(const std::string& path, const std::string& version, const std::string& key) {
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", path, version}), 0);
  update_testing::SignFile(key, path);
}

class StaleCopyJourney : public LauncherSession {
 protected:
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override { EndEveryLauncher(); }

  // The launcher a copy handed over to is in the copy's process group.
  void EndEveryLauncher() {
    KillLauncher();
    for (const pid_t pid : ProcessesWith(installed_)) kill(pid, SIGKILL);
    gui_test::PumpUntil([&] { return ProcessesWith(installed_).empty() && ProcessesWith(LauncherCopy()).empty(); });
  }

  const std::string installed_ = ProcessHome().AppDataFolder() + "veltrisk";
};

}  // namespace

TEST_F(StaleCopyJourney, AnOlderCopyHandsOverToTheInstalledBuildAndANewerOneDoesNot) {
  const std::string key = update_testing::MakeSigningKey("publisher");
  const std::string nextKey = update_testing::MakeSigningKey("next");
  const struct {
    const char* what;
    std::string installed;
    std::string running;
    std::string offered;  // to clients older than this
    bool handsOver;
    bool rotated = false;  // the copy names the next key, which signed the installation
  } rows[] = {
      {"installation newer than the copy", "1.0.2.0", "1.0.1.0", "1.0.2.0", true},
      {"copy newer than the installation", "1.0.1.0", "1.0.2.0", "1.0.2.0", false},
      {"old copy, newer installation, a build between them offered", "1.0.5.0", "1.0.0.0", "1.0.3.0", true},
      {"installation signed by the next key the copy names", "1.0.2.0", "1.0.1.0", "1.0.2.0", true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    std::filesystem::remove_all(ProcessHome().DataHome());
    const std::string offered = ProcessHome().root() + "/builds/veltrisk-" + row.offered;
    MakeFolders(ProcessHome().root() + "/builds");
    WriteFile(offered, "placeholder");
    Simulator simulator({"--offer", offered, "--offer-version", row.offered});
    update_testing::MakeBuild(offered, row.offered, simulator.base(), key);
    CopyBuildTo(installed_, simulator.base());
    SetVersionAndSign(installed_, row.installed, row.rotated ? nextKey : key);
    const std::string installedBytes = ReadFile(installed_);
    CopyBuildTo(LauncherCopy(), simulator.base());
    if (row.rotated) {
      ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", LauncherCopy(), std::to_string(string_id::kNextSignerKey),
                          update_testing::PublicKeyHex(nextKey)}),
                0);
    }
    SetVersionAndSign(LauncherCopy(), row.running, key);

    StartProgram(LauncherCopy());
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    // The login's first page asks the version service; a second launcher would ask again.
    ASSERT_TRUE(gui_test::PumpUntil([&] { return !VersionsAsked(simulator.Log()).empty(); }, 60000));
    std::this_thread::sleep_for(std::chrono::seconds(2));

    const std::string err = launcher_->Stderr();
    const std::string versionRunning = row.handsOver ? row.installed : row.running;
    EXPECT_EQ(VersionsAsked(simulator.Log()), std::vector<std::string>{versionRunning}) << simulator.Log();
    EXPECT_EQ(Count(simulator.Log(), "GET /builds/"), 0u) << simulator.Log();
    EXPECT_EQ(Count(err, "veltrisk: handed over to " + installed_ + " " + row.installed), row.handsOver ? 1u : 0u)
        << err;
    EXPECT_EQ(Count(err, "veltrisk: role=launcher"), row.handsOver ? 2u : 1u) << err;
    // The newer copy installed itself; the installation newer than the copy stayed as it was.
    EXPECT_TRUE(ReadFile(installed_) == (row.handsOver ? installedBytes : ReadFile(LauncherCopy())));
    EndEveryLauncher();
  }
}
