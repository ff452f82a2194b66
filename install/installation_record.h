#pragma once
// The records of an installation: the machine-wide uninstall entry that desktops' software
// managers may list, and the same values in the application's per-user profile.

#include <string>
#include <string_view>

#include "platform/registry_store.h"

// The uninstall entry is the key of this name in the machine-wide store of the same name; the
// profile record is the profile section of this name.
inline constexpr std::string_view kInstallationRecordKey = "NurvoVeltrisk";

platform::RegistryStore UninstallEntryStore();

// Writes the uninstall entry for `installedExecutable` unless one exists: an existing entry keeps
// its values, whatever path they name. Without rights to the machine-wide store nothing is written.
void RegisterUninstallEntry(const std::string& installedExecutable);

// Rewrites the profile record when its "Path" is not `installedExecutable`.
void RecordInstallationInProfile(const std::string& installedExecutable);
