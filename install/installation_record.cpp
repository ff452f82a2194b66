/*
 * Puts the same four values into two stores through one shared writer; the two entry points differ
 * only in the test that comes before the write. The machine-wide store is tested for the key being
 * there at all, the per-user profile for the path it names. Neither reports whether the writes
 * succeeded.
 */
#include "install/installation_record.h"

#include "base/string_ids.h"
#include "platform/files.h"
#include "platform/own_resources.h"
#include "platform/private_profile.h"

namespace {

// The four values, in this order; a store that refuses one gets none of the rest.
void WriteRecord(const platform::RegistryStore& store, const std::string& installedExecutable) {
  using platform::LoadResourceString;
  store.Write(kInstallationRecordKey, "Path", installedExecutable) &&
      store.Write(kInstallationRecordKey, "DisplayName", LoadResourceString(string_id::kGameName)) &&
      store.Write(kInstallationRecordKey, "Publisher", LoadResourceString(string_id::kPublisherName)) &&
      store.Write(kInstallationRecordKey, "UninstallString", installedExecutable + " -u");
}

bool StoreHoldsKey(const platform::RegistryStore& store, std::string_view key) {
  std::string text;
  // A store file that cannot be read counts as lacking the key, so registration goes on to try the
  // write.
  return platform::ReadWholeFile(store.filePath(), text) &&
         !platform::ListProfileKeys(text, key).empty();
}

}  // namespace

platform::RegistryStore UninstallEntryStore() {
  return platform::MachineWideStore(kInstallationRecordKey);
}

void RegisterUninstallEntry(const std::string& installedExecutable) {
  const platform::RegistryStore store = UninstallEntryStore();
  if (StoreHoldsKey(store, kInstallationRecordKey)) return;
  WriteRecord(store, installedExecutable);
}

void RecordInstallationInProfile(const std::string& installedExecutable) {
  const platform::RegistryStore profile = platform::ApplicationProfile();
  // The fallback text stands for a missing "Path"; it differs from an executable's path, so a
  // first record gets written.
  if (profile.Read(kInstallationRecordKey, "Path").value_or("no find!") == installedExecutable) return;
  WriteRecord(profile, installedExecutable);
}
