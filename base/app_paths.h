#pragma once
// Every per-user path of the program. The application data folder is shared by every copy of the
// executable, wherever the running copy lies.

#include <string>

// Roaming application data + "/nurvo/veltris/", with its trailing "/". Built once per process.
std::string GetAppDataFolder();

std::string RoamingDataFolder();          // $XDG_DATA_HOME, without a trailing "/"
std::string ResourceFolder();             // application data folder + "res"
std::string SettingsFilePath();           // application data folder + "res//systemset.ini"
std::string InstalledExecutablePath();    // application data folder + the running file's name
std::string UninstallIconPath();          // resource folder + "/uninstall.ico"
std::string UpdateLogPath();              // application data folder + "res/update.log"
std::string CacheFolder();                // roaming application data + "/cache"
std::string TemporaryUpdateBuildPath();   // cache folder + "/zvveltristmp.exe"
std::string TemporaryUninstallerPath();   // roaming application data + "/cache/zvveltristmpu.exe"
std::string SyncFilePath();               // temporary folder + "/nurvo_kexlan_sync.tmp"
std::string DesktopShortcutPath();        // desktop folder + "/Nurvo《Veltrisk》.desktop"
std::string StartMenuPlatformFolder();    // programs folder + "/Nurvo"
std::string StartMenuFolder();            // programs folder + "/Nurvo/Veltrisk"
