#include "base/app_paths.h"

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"

using platform::LoadResourceString;

std::string GetAppDataFolder() {
  static const std::string folder = RoamingDataFolder() + "/" +
                                    LoadResourceString(string_id::kPlatformCode) + "/" +
                                    LoadResourceString(string_id::kGameCode) + "/";
  return folder;
}

std::string RoamingDataFolder() { return platform::UserDataFolder(); }

std::string ResourceFolder() { return GetAppDataFolder() + "res"; }

std::string SettingsFilePath() {
  return GetAppDataFolder() + LoadResourceString(string_id::kSettingsFile);
}

std::string InstalledExecutablePath() {
  return GetAppDataFolder() + platform::FileNameOf(platform::OwnExecutablePath());
}

std::string UninstallIconPath() { return ResourceFolder() + "/uninstall.ico"; }

std::string UpdateLogPath() { return GetAppDataFolder() + "res/update.log"; }

std::string CacheFolder() { return RoamingDataFolder() + "/cache"; }

std::string TemporaryUpdateBuildPath() {
  return CacheFolder() + LoadResourceString(string_id::kUpdateBuildName);
}

std::string TemporaryUninstallerPath() {
  return RoamingDataFolder() + LoadResourceString(string_id::kTemporaryUninstaller);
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
