#include "app/uninstall.h"

#include <cstdlib>
#include <gio/gio.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "base/string_ids.h"
#include "install/installation_record.h"
#include "platform/files.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"
#include "skin/skin_message_box.h"

using platform::LoadResourceString;

namespace {

// Moves a file or a folder with everything in it to the user's Trash, without any question. Desktops
// on Linux watch their folders themselves, so nobody needs telling about the removal.
void MoveToTrash(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  g_file_trash(file, nullptr, nullptr);
  g_object_unref(file);
}

// True when the folder holds nothing, or does not exist.
bool IsFolderEmpty(const std::string& folder) {
  bool empty = true;
  platform::ForEachFolderEntry(folder, [&](const dirent&) {
    empty = false;
    return false;  // one entry is enough
  });
  return empty;
}

// The same folder is the same file-system object: symbolic links, "//" and a trailing "/" do
// not make another one, but letter case does.
std::string CanonicalFolder(std::string folder) {
  std::unique_ptr<char, decltype(&std::free)> resolved(realpath(folder.c_str(), nullptr), &std::free);
  if (resolved != nullptr) return resolved.get();
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

bool IsApplicationDataFolder(const std::string& folder) {
  return !folder.empty() && CanonicalFolder(folder) == CanonicalFolder(AppDataFolder());
}

}  // namespace

void ConfirmUninstall() {
  SkinMessageBox question;
  question.SetTexts("卸载", "您是否确认卸载《" + LoadResourceString(string_id::kGameName) + "》？");
  if (!question.Ask()) return;

  // Started from the package's copy, the uninstall is the user's installation's: the package stays
  // for the package manager to remove. Any other copy removes itself.
  const std::string own = platform::OwnExecutablePath();
  const std::string executable = own == kPackagedProgramPath ? InstalledExecutablePath() : own;
  g_mkdir_with_parents(CacheFolder().c_str(), 0700);
  const std::string uninstaller = TemporaryUninstallerPath();
  platform::CopyFileAtomically(platform::kRunningImagePath, uninstaller);
  platform::StartProcess(uninstaller, "-u " + executable);
  UninstallEntryStore().DeleteKey(kInstallationRecordKey);
}

void RunUninstallWorker(const std::string& commandLine) {
  const std::string executable = commandLine.size() > 3 ? commandLine.substr(3) : std::string();

  MoveToTrash(DesktopShortcutPath());
  MoveToTrash(UninstallMenuEntryPath());
  MoveToTrash(GameMenuEntryPath());

  struct stat info {};
  if (!executable.empty() && lstat(executable.c_str(), &info) == 0) unlink(executable.c_str());
  const std::string folder = platform::FolderOf(executable);
  if (IsApplicationDataFolder(folder)) {
    MoveToTrash(folder);
    // What the browser kept goes with the installation: its cookies are a logged-in session,
    // which a later installation must not find.
    MoveToTrash(WebDataFolder());
    MoveToTrash(WebCacheFolder());
  }

  if (IsFolderEmpty(StartMenuFolder())) MoveToTrash(StartMenuFolder());
  if (IsFolderEmpty(StartMenuPlatformFolder())) MoveToTrash(StartMenuPlatformFolder());

  // Nothing of the program stays behind, this worker copy neither: a running program's file can go.
  unlink(TemporaryUninstallerPath().c_str());
}
