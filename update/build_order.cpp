/*
 * Reads the versions of two builds and compares them number by number, so that an installed build
 * with a readable version gives way only to a higher one.
 */
#include "update/build_order.h"

#include "update/update_log.h"

std::optional<FileVersionNumbers> ExecutableVersion(const std::string& path) {
  return ParseFileVersion(GetFileVersionText(path));
}

bool MayReplaceInstalled(const std::optional<FileVersionNumbers>& candidate,
                         const std::optional<FileVersionNumbers>& installed) {
  if (!installed) return true;
  // An unreadable candidate loses to a readable installed version, and an equal one is refused
  // because the comparison is strict.
  return candidate && *installed < *candidate;
}

bool IsNewerThanInstalled(const std::string& buildPath, const std::string& installedPath) {
  if (MayReplaceInstalled(ExecutableVersion(buildPath), ExecutableVersion(installedPath))) return true;
  WriteUpdateLog("Version check failed, " + GetFileVersionText(buildPath) + " is not newer than the installed " +
                 GetFileVersionText(installedPath) + ", update refused.");
  return false;
}
