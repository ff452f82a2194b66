#include "install/install_for_user.h"

#include <glib.h>
#include <sys/stat.h>

#include "base/app_paths.h"
#include "base/settings.h"
#include "install/default_settings.h"
#include "install/installation_record.h"
#include "install/shortcut.h"
#include "install/stray_update_copies.h"
#include "platform/files.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"
#include "update/build_order.h"
#include "update/update_lock.h"

namespace {

// The program's own icon, which the desktop and menu entries show.
constexpr std::uint32_t kProgramIconId = 180;
// An update-apply role copying meanwhile holds the lock for a moment; a launcher's whole check
// holds it longer, and then the copy waits for the next start.
constexpr std::chrono::seconds kInstalledFileLockWait{5};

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

  RegisterUninstallEntry(installed);
  RecordInstallationInProfile(installed);

  // Every writer of the installed file holds the update lock, so the version compared here is
  // the one replaced, and the copies left by killed writers can go without taking a live one.
  bool replace = false;
  if (const UpdateLock lock(CacheFolder(), kInstalledFileLockWait); lock.IsHeld()) {
    RemoveStrayUpdateCopies(installed);
    replace = MayReplaceInstalled(ExecutableVersion(platform::kRunningImagePath), ExecutableVersion(installed));
    if (replace) platform::CopyFileAtomically(platform::kRunningImagePath, installed);
  }
  if (replace && ReadSettingNumber("Start", "firststart", "0") != 0) WriteSetting("Start", "firststart", "0");
  // The entries show the installed build's icon: it comes with every copy of a build, and is
  // restored when missing.
  const std::string icon = ProgramIconPath();
  if (replace || !Exists(icon)) InstallProgramIcon(icon);
}
