// Every path of the program below a temporary HOME, as the files on disk must be named.
#include <gtest/gtest.h>

#include "base/app_paths.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

// Compares each path function's result, character by character, with a path built from the
// temporary home. Most lie below the data home, but the sync file is in the temporary folder, the
// shortcut on the desktop and the browser's cache in the user's cache home.
TEST(AppPaths, FollowTheUserDataFolder) {
  const std::string data = ProcessHome().DataHome();
  EXPECT_EQ(AppDataFolder(), data + "/nurvo/veltris/");
  // The double slash is part of the expected text; the file system treats it as one, but this
  // comparison does not.
  EXPECT_EQ(SettingsFilePath(), data + "/nurvo/veltris/res//systemset.ini");
  EXPECT_EQ(UpdateLogPath(), data + "/nurvo/veltris/res/update.log");
  EXPECT_EQ(UninstallIconPath(), data + "/nurvo/veltris/res/uninstall.ico");
  EXPECT_EQ(ProgramIconPath(), data + "/nurvo/veltris/res/veltrisk.png");
  EXPECT_EQ(CacheFolder(), data + "/cache");
  EXPECT_EQ(TemporaryUpdateBuildPath(), data + "/cache/zvveltristmp.exe");
  EXPECT_EQ(TemporaryUninstallerPath(), data + "/cache/zvveltristmpu.exe");
  EXPECT_EQ(SyncFilePath(), ProcessHome().Tmp() + "/nurvo_kexlan_sync.tmp");
  EXPECT_EQ(DesktopShortcutPath(), ProcessHome().Desktop() + "/Nurvo《Veltrisk》.desktop");
  EXPECT_EQ(StartMenuFolder(), data + "/applications/Nurvo/Veltrisk");
  EXPECT_EQ(GameMenuEntryPath(), data + "/applications/Nurvo/Veltrisk/Veltrisk.desktop");
  EXPECT_EQ(UninstallMenuEntryPath(), data + "/applications/Nurvo/Veltrisk/卸载-Veltrisk.desktop");
  // The file name follows the running program, here the test binary.
  EXPECT_EQ(InstalledExecutablePath(), data + "/nurvo/veltris/base_tests");
  EXPECT_EQ(WebDataFolder(), data + "/nurvo/webkit");
  EXPECT_EQ(WebCacheFolder(), ProcessHome().CacheHome() + "/nurvo/webkit");
}
