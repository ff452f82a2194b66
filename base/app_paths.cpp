/*
 * Builds paths by joining base folders from the platform layer with names from string resources
 * and fixed names. The functions build on one another: the resource files hang below the
 * application data folder, and the menu entries below the game's start-menu folder, so a change to
 * such a folder moves everything derived from it. Nothing here checks that a path exists.
 */
#include "base/app_paths.h"

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"

using platform::LoadResourceString;

namespace {

// The platform's folder below a base folder: shared by every game of the platform.
std::string PlatformFolderIn(const std::string& base) {
  return base + "/" + LoadResourceString(string_id::kPlatformCode);
}

std::string MenuEntryPath(std::uint32_t nameId) {
  return StartMenuFolder() + "/" + LoadResourceString(nameId) + ".desktop";
}

}  // namespace

std::string AppDataFolder() {
  // Fixed at the first call: the environment must be set up before it, since a later change no
  // longer moves this folder or the paths below it.
  static const std::string folder =
      PlatformFolderIn(platform::UserDataFolder()) + "/" + LoadResourceString(string_id::kGameCode) + "/";
  return folder;
}

std::string ResourceFolder() { return AppDataFolder() + "res"; }

std::string SettingsFilePath() { return AppDataFolder() + LoadResourceString(string_id::kSettingsFile); }

std::string UpdateLogPath() { return ResourceFolder() + "/update.log"; }

std::string TriedBuildsPath() { return ResourceFolder() + "/tried_builds"; }

std::string UninstallIconPath() { return ResourceFolder() + "/uninstall.ico"; }

std::string ProgramIconPath() { return ResourceFolder() + "/veltrisk.png"; }

std::string InstalledExecutablePath() {
  // Only the running file's name counts, not its folder: a copy run as /tmp/a/game yields this
  // folder + "game".
  return AppDataFolder() + platform::FileNameOf(platform::OwnExecutablePath());
}

std::string PreviousBuildPath(const std::string& installed) { return installed + ".previous"; }

std::string CacheFolder() { return platform::UserDataFolder() + "/cache"; }

std::string TemporaryUpdateBuildPath() {
  // No separator is added here, so the resource string has to bring its own leading "/".
  return CacheFolder() + LoadResourceString(string_id::kUpdateBuildName);
}

std::string TemporaryUninstallerPath() {
  return platform::UserDataFolder() + LoadResourceString(string_id::kTemporaryUninstaller);
}

std::string SyncFilePath() { return platform::TemporaryFolder() + "/nurvo_kexlan_sync.tmp"; }

std::string DesktopShortcutPath() {
  return platform::DesktopFolder() + "/" + LoadResourceString(string_id::kPublisherName) + "《" +
         LoadResourceString(string_id::kGameName) + "》.desktop";
}

std::string StartMenuPlatformFolder() {
  return platform::ApplicationsFolder() + "/" + LoadResourceString(string_id::kPlatformName);
}

std::string StartMenuFolder() {
  return StartMenuPlatformFolder() + "/" + LoadResourceString(string_id::kGameName);
}

std::string GameMenuEntryPath() { return MenuEntryPath(string_id::kGameName); }

std::string UninstallMenuEntryPath() { return MenuEntryPath(string_id::kUninstallShortcut); }

// Unlike AppDataFolder, this leaves out the game code, so games with the same platform code share
// it.
std::string WebDataFolder() { return PlatformFolderIn(platform::UserDataFolder()) + "/webkit"; }

std::string WebCacheFolder() { return PlatformFolderIn(platform::UserCacheFolder()) + "/webkit"; }
