/*
 * Reads a build's version and decides from two such versions whether the running copy replaces the
 * installed one.
 */
#include "install/version_number.h"

std::optional<FileVersionNumbers> ExecutableVersion(const std::string& path) {
  return ParseFileVersion(GetFileVersionText(path));
}

bool IsRunningCopyNewer(const std::optional<FileVersionNumbers>& installed,
                        const std::optional<FileVersionNumbers>& running) {
  if (!installed) return true;
  // Equal versions give false, as does a running copy without a version.
  return running && *installed < *running;
}
