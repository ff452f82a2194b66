// Two launchers starting at the same moment, a few hundred times over: neither may corrupt the
// settings file or the installed executable, nor lose what the other wrote.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <set>
#include <thread>

#include "tests/install/install_test_support.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"

using namespace install_testing;
using namespace testing_support;

TEST(ConcurrentInstall, TwoLaunchersAtOnce) {
  constexpr int kRounds = 300;
  const std::string build = ProcessHome().root() + "/Downloads/veltrisk";
  MakeBuild(build, "1.0.2.0");
  const std::string older = ProcessHome().root() + "/older/veltrisk";
  MakeBuild(older, "1.0.0.9");
  const std::string buildBytes = ReadFile(build);
  const std::string firstGate = ProcessHome().Tmp() + "/first-gate";
  const std::string secondGate = ProcessHome().Tmp() + "/second-gate";

  const std::string userSettings = "[Setting]\r\nscreentoggle=F8\r\n[Start]\r\nfirststart=1\r\n";
  const std::string userSettingsAfter =
      "[Setting]\r\nscreentoggle=F8\r\nstart=1001\r\n[Start]\r\nfirststart=0\r\n";
  const std::string cleanAfter = kExtractedSettings.substr(0, kExtractedSettings.size() - 3) + "0\r\n";

  const std::set<std::string> kInstalledFiles = {
      "Desktop/Nurvo《Veltrisk》.desktop",
      "config/NurvoVeltrisk/veltrisk.ini",
      "data/cache/zvveltristmp.lock",
      "data/applications/Nurvo/Veltrisk/Veltrisk.desktop",
      "data/applications/Nurvo/Veltrisk/卸载-Veltrisk.desktop",
      "data/nurvo/veltris/res/systemset.ini",
      "data/nurvo/veltris/res/uninstall.ico",
      "data/nurvo/veltris/res/veltrisk.png",
      "data/nurvo/veltris/veltrisk",
      "etc-xdg/NurvoVeltrisk/registry.ini",
  };

  for (int round = 0; round < kRounds; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempHome home;
    MakeFolders(home.Desktop());
    const std::string app = home.DataHome() + "/nurvo/veltris";
    // Every other round finds an older build installed and the user's own settings.
    const bool upgrade = round % 2 == 1;
    if (upgrade) {
      MakeFolders(app + "/res");
      std::filesystem::copy_file(older, app + "/veltrisk");
      WriteFile(app + "/res/systemset.ini", userSettings);
    }
    // The second launcher starts a little later from round to round, so that the two meet in
    // every step of the installation.
    std::filesystem::remove(firstGate);
    std::filesystem::remove(secondGate);
    setenv("VELTRISK_PROBE_GATE", firstGate.c_str(), 1);
    ChildProcess first(build, {build});
    setenv("VELTRISK_PROBE_GATE", secondGate.c_str(), 1);
    ChildProcess second(build, {build});
    WriteFile(firstGate, "");
    std::this_thread::sleep_for(std::chrono::microseconds(round % 40 * 500));
    WriteFile(secondGate, "");
    ASSERT_EQ(first.WaitForExit(60000), 0) << first.Stderr();
    ASSERT_EQ(second.WaitForExit(60000), 0) << second.Stderr();

    ASSERT_EQ(ReadFile(app + "/res/systemset.ini"), upgrade ? userSettingsAfter : cleanAfter);
    ASSERT_TRUE(ReadFile(app + "/veltrisk") == buildBytes);
    ASSERT_EQ(ReadFile(app + "/res/uninstall.ico"), DefaultFile("uninstall.ico"));
    // Nothing else, no half-written file in particular, is left anywhere.
    std::set<std::string> files;
    for (const auto& [path, content] : RecordTree(home.root())) {
      if (content != "<folder>") files.insert(path.substr(home.root().size() + 1));
    }
    ASSERT_EQ(files, kInstalledFiles);
  }
  unsetenv("VELTRISK_PROBE_GATE");
}
