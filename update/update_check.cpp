#include "update/update_check.h"

#include "base/app_paths.h"
#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "update/file_version.h"
#include "update/update_lock.h"
#include "update/update_log.h"
#include "update/version_query.h"

using platform::LoadResourceString;

namespace {

// The version service's address for the running build.
std::string VersionQueryAddress() {
  return LoadResourceString(string_id::kVersionServiceAddress) + "/" +
         LoadResourceString(string_id::kVersionQueryPath) + GetFileVersionText(platform::kRunningImagePath);
}

// Starts the downloaded build as update-apply for the installed executable; false (logged) when it
// could not be started, so the launcher can go on with the login instead of leaving the user with
// nothing running.
bool StartUpdateApply(const std::string& buildPath) {
  if (platform::StartProcess(buildPath, "-d " + InstalledExecutablePath())) return true;
  WriteUpdateLog("Start process failed,path=" + buildPath);
  return false;
}

}  // namespace

UpdateOutcome RunUpdateCheck(UpdateCheckDrop& drop, const DownloadProgress& progress) {
  TrimUpdateLog();
  // Preparing the download deletes the build of an earlier check, which may be the one another
  // launcher is fetching or handing over right now.
  UpdateLock lock(CacheFolder(), std::chrono::milliseconds(0));
  if (!lock.IsHeld()) {
    WriteUpdateLog("Another launcher is updating, this check is skipped.");
    return UpdateOutcome::kNoUpdate;
  }
  PrepareBuildDownload();

  const std::string queryAddress = VersionQueryAddress();
  WriteUpdateLog(queryAddress);
  const std::optional<std::string> buildAddress = AskForNewBuild(queryAddress, drop.stopFlag());
  if (!buildAddress || !DownloadNewBuild(*buildAddress, progress, kDownloadDeadline, drop.stopFlag())) {
    return UpdateOutcome::kNoUpdate;
  }
  // A new build would end the launcher, and with it a game that has begun meanwhile.
  if (!drop.MayStartNewBuild()) {
    WriteUpdateLog("New build not started: the login ended before it.");
    return UpdateOutcome::kNoUpdate;
  }
  if (!StartUpdateApply(TemporaryUpdateBuildPath())) return UpdateOutcome::kNoUpdate;
  // The build is handed over: no other launcher may touch it until this one has ended.
  lock.HoldUntilProcessEnds();
  return UpdateOutcome::kNewBuildStarted;
}
