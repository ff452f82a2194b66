#include "install/stale_copy_hand_over.h"

#include "base/app_paths.h"
#include "platform/process.h"
#include "update/build_order.h"

namespace {

bool IsNewer(const std::optional<FileVersionNumbers>& version, const std::optional<FileVersionNumbers>& than) {
  return version && than && *than < *version;
}

}  // namespace

bool IsHandOverDue(const BuildFacts& running, const BuildFacts& installed) {
  return IsNewer(installed.version, running.version) &&
         JudgeBuild(running.credentials, installed.credentials) == BuildTrust::kTrusted;
}

bool HandOverToNewerInstalledBuild() {
  const std::string installed = InstalledExecutablePath();
  BuildFacts running{.credentials = {}, .version = ExecutableVersion(platform::kRunningImagePath)};
  BuildFacts newer{.credentials = {}, .version = ExecutableVersion(installed)};
  // Most starts are of the installed build itself or of a newer copy: the signatures, which take
  // a pass over both files, are checked only when the versions call for a hand-over.
  if (!IsNewer(newer.version, running.version)) return false;
  running.credentials = ReadBuildCredentials(platform::kRunningImagePath);
  newer.credentials = ReadBuildCredentials(installed);
  if (!IsHandOverDue(running, newer)) return false;

  const std::string arguments = platform::RawArguments();
  if (platform::StartProcess(installed, arguments.empty() ? "" : installed + " " + arguments) == 0) return false;
  platform::DebugTrace("veltrisk: handed over to " + installed + " " + GetFileVersionText(installed));
  return true;
}
