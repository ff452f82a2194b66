#pragma once
// Every file and folder the program keeps on disk, each built here and nowhere else; production
// code and tests alike take them from here. They follow the XDG folders of the environment, so a
// test that points HOME and XDG_* elsewhere moves every one of them. The application data folder
// is shared by every copy of the executable, wherever the running copy lies. Nothing is created.

#include <string>

// $XDG_DATA_HOME + "/nurvo/veltris/", with its trailing "/". Built once per process.
std::string AppDataFolder();

std::string ResourceFolder();             // application data folder + "res"
std::string SettingsFilePath();           // application data folder + "res//systemset.ini"
std::string UpdateLogPath();              // resource folder + "/update.log"
std::string TriedBuildsPath();            // resource folder + "/tried_builds": new builds that failed to run
std::string UninstallIconPath();          // resource folder + "/uninstall.ico"
std::string ProgramIconPath();            // resource folder + "/veltrisk.png"
std::string InstalledExecutablePath();    // application data folder + the running file's name
// The installed build kept beside `installed` while the build that replaced it proves it starts.
std::string PreviousBuildPath(const std::string& installed);  // `installed` + ".previous"
std::string CacheFolder();                // $XDG_DATA_HOME + "/cache"
std::string TemporaryUpdateBuildPath();   // cache folder + "/zvveltristmp.exe"
std::string TemporaryUninstallerPath();   // $XDG_DATA_HOME + "/cache/zvveltristmpu.exe"
std::string SyncFilePath();               // temporary folder + "/nurvo_kexlan_sync.tmp"
std::string DesktopShortcutPath();        // desktop folder + "/Nurvo《Veltrisk》.desktop"
std::string StartMenuPlatformFolder();    // programs folder + "/Nurvo"
std::string StartMenuFolder();            // programs folder + "/Nurvo/Veltrisk"
std::string GameMenuEntryPath();          // start-menu folder + "/Veltrisk.desktop"
std::string UninstallMenuEntryPath();     // start-menu folder + "/卸载-Veltrisk.desktop"
std::string WebDataFolder();              // $XDG_DATA_HOME + "/nurvo/webkit": cookies, website data
std::string WebCacheFolder();             // $XDG_CACHE_HOME + "/nurvo/webkit": the browser's disk cache

// Where the Debian package puts the program (packaging/); that copy is the system's, not the user's.
inline constexpr const char* kPackagedProgramPath = "/usr/bin/veltrisk";
