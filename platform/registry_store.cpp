/*
 * Keeps named text values in profile files on disk. A store holds just a path: reading loads the
 * whole file and searches its text, while writing and deleting hand the path to the profile
 * functions. The per-user path contains a process-wide name guarded by a mutex, so that name has
 * to be set before the store is made.
 */
#include "platform/registry_store.h"

#include <glib.h>
#include <mutex>

#include "platform/files.h"
#include "platform/private_profile.h"
#include "platform/process.h"
#include "platform/xdg_folders.h"

namespace platform {

namespace {

std::mutex registryKeyMutex;
std::string registryKeyName;

std::string CurrentRegistryKey() {
  std::lock_guard lock(registryKeyMutex);
  return registryKeyName;
}

}  // namespace

std::optional<std::string> RegistryStore::Read(std::string_view key, std::string_view name) const {
  std::string text;
  if (!ReadWholeFile(filePath_, text)) return std::nullopt;
  return FindProfileValue(text, key, name);
}

bool RegistryStore::Write(std::string_view key, std::string_view name, std::string_view value) const {
  const std::string folder = FolderOf(filePath_);
  if (g_mkdir_with_parents(folder.c_str(), 0755) != 0) return false;
  return WriteProfileString(filePath_, key, name, value);
}

bool RegistryStore::DeleteKey(std::string_view key) const { return DeleteProfileSection(filePath_, key); }

void SetRegistryKey(std::string_view registryKey) {
  std::lock_guard lock(registryKeyMutex);
  registryKeyName = registryKey;
}

// The path is built once, here: a later SetRegistryKey does not move a store already returned.
RegistryStore ApplicationProfile() {
  return RegistryStore(UserConfigFolder() + "/" + CurrentRegistryKey() + "/" +
                       FileNameOf(OwnExecutablePath()) + ".ini");
}

RegistryStore MachineWideStore(std::string_view hiveName) {
  return RegistryStore(SystemConfigFolder() + "/" + std::string(hiveName) + "/registry.ini");
}

}  // namespace platform
