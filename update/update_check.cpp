#include "update/update_check.h"

#include <chrono>
#include <unistd.h>

#include "base/app_paths.h"
#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "platform/start_report.h"
#include "update/file_version.h"
#include "update/tried_builds.h"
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

// A new build's word that it runs comes once its libraries are loaded and its toolkit is up, well
// within this even on a loaded machine; a build that has not said it by then is not taken.
constexpr std::chrono::seconds kNewBuildRunsWithin{10};

// Starts the downloaded build as update-apply for the installed executable and waits for its word
// that it runs. False (logged) when it could not be started, ended or stayed silent: the launcher
// then goes on with the login instead of leaving the user with nothing running.
bool StartUpdateApply(const std::string& buildPath, const std::string& version) {
  platform::ReportingChild build = platform::StartReportingProcess(buildPath, "-d " + InstalledExecutablePath());
  if (build.process == 0) {
    WriteUpdateLog("Start process failed,path=" + buildPath);
    return false;
  }
  const platform::StartWait wait = platform::WaitForStartStage(build, platform::StartStage::kRunning, kNewBuildRunsWithin);
  switch (wait.outcome) {
    case platform::StartWait::Outcome::kReached:
      return true;
    case platform::StartWait::Outcome::kEnded:
      WriteUpdateLog("Start check failed, " + version + " ended with " + platform::DescribeProcessEnd(wait.waitStatus) +
                     " before it ran, update refused.");
      return false;
    case platform::StartWait::Outcome::kSilent:
      WriteUpdateLog("Start check failed, " + version + " said nothing within " +
                     std::to_string(kNewBuildRunsWithin.count()) + " seconds, update refused.");
      return false;
  }
  return false;
}

// A build that failed to run here is not taken again: false (logged) for one that did.
bool HasNotFailedBefore(const std::optional<TriedBuild>& failed, const char* consequence) {
  if (!failed) return true;
  WriteUpdateLog("Failed build check, " + failed->version + " failed to run at " + FailureTimeText(failed->failedAt) +
                 ", " + consequence + ".");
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
  if (!buildAddress || !HasNotFailedBefore(FailedBuildFrom(*buildAddress), "not downloaded again") ||
      !DownloadNewBuild(*buildAddress, progress, kDownloadDeadline, drop.stopFlag())) {
    return UpdateOutcome::kNoUpdate;
  }
  const std::string buildPath = TemporaryUpdateBuildPath();
  const std::string version = GetFileVersionText(buildPath);
  // The same build may come from another address; that one is not fetched again either.
  if (!HasNotFailedBefore(FailedBuildOfVersion(version), "update refused")) {
    ::unlink(buildPath.c_str());
    NoteBuildTried(version, *buildAddress);
    NoteBuildFailed(version);
    return UpdateOutcome::kNoUpdate;
  }
  // A new build would end the launcher, and with it a game that has begun meanwhile.
  if (!drop.MayStartNewBuild()) {
    WriteUpdateLog("New build not started: the login ended before it.");
    return UpdateOutcome::kNoUpdate;
  }
  NoteBuildTried(version, *buildAddress);
  if (!StartUpdateApply(buildPath, version)) {
    ::unlink(buildPath.c_str());
    NoteBuildFailed(version);
    return UpdateOutcome::kNoUpdate;
  }
  // The build is handed over: no other launcher may touch it until this one has ended.
  lock.HoldUntilProcessEnds();
  return UpdateOutcome::kNewBuildStarted;
}
