#include "install/install_for_user.h"

#include <glib.h>
#include <sys/stat.h>

#include "base/app_paths.h"
#include "base/settings.h"
#include "install/default_settings.h"
#include "install/installation_record.h"
#include "install/shortcut.h"
#include "install/version_number.h"
#include "platform/files.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"

namespace {

// The program's own icon, which the desktop and menu entries show.
constexpr std::uint32_t kProgramIconId = 180;

bool Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// The desktop entry comes back when the user deleted it, but one the user changed stays as it is.
// A desktop folder that does not exist is not made: that user has no desktop.
void CreateDesktopShortcut(const std::string& installed) {
  const std::string desktop = platform::DesktopFolder();
  const std::string link = DesktopShortcutPath();
  if (!IsFolder(desktop) || Exists(link)) return;
  CreateShortcut(installed, "1", ProgramIconPath(), desktop, platform::FileNameOf(link));
}

void CreateStartMenuShortcuts(const std::string& installed) {
  const std::string folder = StartMenuFolder();
  g_mkdir_with_parents(folder.c_str(), 0700);
  CreateShortcut(installed, "1", ProgramIconPath(), folder, platform::FileNameOf(GameMenuEntryPath()));
  CreateShortcut(installed, "-u", UninstallIconPath(), folder, platform::FileNameOf(UninstallMenuEntryPath()));
}

void InstallProgramIcon(const std::string& path) {
  const std::string* icon = platform::FindOwnResource(platform::resource_type::kIcon, kProgramIconId);
  if (icon != nullptr) platform::WriteFileAtomically(path, *icon);
}

}  // namespace

void InstallForUser() {
  g_mkdir_with_parents(AppDataFolder().c_str(), 0700);

  ExtractDefaultSettings();

  const std::string installed = InstalledExecutablePath();
  CreateDesktopShortcut(installed);
  CreateStartMenuShortcuts(installed);

  const auto installedVersion = ExecutableVersion(installed);
  const auto runningVersion = ExecutableVersion(platform::kRunningImagePath);
  RegisterUninstallEntry(installed);
  RecordInstallationInProfile(installed);

  const bool replace = IsRunningCopyNewer(installedVersion, runningVersion);
  if (replace) {
    platform::CopyFileAtomically(platform::kRunningImagePath, installed);
    if (ReadSettingNumber("Start", "firststart", "0") != 0) WriteSetting("Start", "firststart", "0");
  }
  // The entries show the installed build's icon: it comes with every copy of a build, and is
  // restored when missing.
  const std::string icon = ProgramIconPath();
  if (replace || !Exists(icon)) InstallProgramIcon(icon);
}
