#include "app/update_apply.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <gtk/gtk.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/file_md5.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/start_report.h"
#include "update/build_order.h"
#include "update/file_version.h"
#include "update/tried_builds.h"
#include "update/update_lock.h"
#include "update/update_log.h"

namespace {

// The launcher that handed over ends at once, letting go of the update lock; while this copy
// runs, a launcher started meanwhile must not begin a check, which would delete this very build.
constexpr std::chrono::seconds kUpdateLockWait{5};
// The replaced program's first window comes within seconds; one that has shown none by then is
// taken for hung, and the previous build comes back.
constexpr std::chrono::seconds kFirstWindowWithin{90};

// A copy into the target's folder renamed over it: an interrupted copy never leaves a broken
// program, and a running old launcher keeps its own file. The build it replaces is kept beside it
// first, the user's alone. False, with the reason logged, when the target was not replaced.
bool CopyOwnFileOver(const std::string& target, const std::string& previous) {
  // Whatever copy fetched this build, the installed one may have become newer since (another
  // launcher updated it, or the fetching copy was an old one started from elsewhere).
  if (!IsNewerThanInstalled(platform::kRunningImagePath, target)) return false;
  int error = 0;
  if (::access(target.c_str(), F_OK) == 0) error = platform::CopyFileAtomically(target, previous, 0700);
  // The running image is copied, so a build whose file was replaced meanwhile still installs what
  // runs.
  if (error == 0) error = platform::CopyFileAtomically(platform::kRunningImagePath, target);
  if (error == 0) return true;
  ::unlink(previous.c_str());
  WriteUpdateLog("Update failure.Error Code:" + std::to_string(error));
  return false;
}

// The previous build takes the target's place again, whole, and runs; the new build is not tried
// again on this machine.
void RollBack(const std::string& target, const std::string& previous, const std::string& why) {
  const std::string version = GetFileVersionText(platform::kRunningImagePath);
  NoteBuildFailed(version);
  // Back with the mode of the program in its place, not the kept copy's own.
  struct stat replaced {};
  if (::stat(target.c_str(), &replaced) == 0) ::chmod(previous.c_str(), replaced.st_mode & 07777);
  if (::rename(previous.c_str(), target.c_str()) != 0) {
    WriteUpdateLog("Rollback failed, " + version + " " + why + ", no previous build to restore.");
    WriteUpdateLog(kUpdateLogClosingLine);
    return;
  }
  WriteUpdateLog("Rollback, " + version + " " + why + ", " + GetFileVersionText(target) + " restored.");
  WriteUpdateLog(kUpdateLogClosingLine);
  if (platform::StartProcess(target, "") == 0) WriteUpdateLog("Start process failed,path=" + target);
}

}  // namespace

bool ApplyUpdate(const std::string& commandLine) {
  try {
    const std::string target = commandLine.substr(3);
    const std::string previous = PreviousBuildPath(target);
    // Copied all the same when the lock does not come: the target is replaced whole or not at all.
    // Held until the replaced program has shown it runs: no start may clean away the previous build
    // while it may still be needed.
    const UpdateLock lock(CacheFolder(), kUpdateLockWait);
    if (!CopyOwnFileOver(target, previous)) {
      WriteUpdateLog(kUpdateLogClosingLine);
      return false;
    }
    WriteUpdateLog("Finish download,current file md5=" + platform::FileMd5Hex(target));
    WriteUpdateLog("Update success.Current Version:" + GetFileVersionText(target));
    platform::ReportingChild replaced = platform::StartReportingProcess(target, "");
    if (replaced.process == 0) {
      // Nothing runs the new build yet: go on as a launcher rather than leave the user with none.
      ::unlink(previous.c_str());
      WriteUpdateLog(kUpdateLogClosingLine);
      WriteUpdateLog("Start process failed,path=" + target);
      return false;
    }
    // Without a display no window can come: that it runs is all it can show.
    const bool windows = gdk_display_get_default() != nullptr;
    const platform::StartWait wait = platform::WaitForStartStage(
        replaced, windows ? platform::StartStage::kFirstWindow : platform::StartStage::kRunning, kFirstWindowWithin);
    switch (wait.outcome) {
      case platform::StartWait::Outcome::kReached:
        ::unlink(previous.c_str());
        WriteUpdateLog(kUpdateLogClosingLine);
        break;
      case platform::StartWait::Outcome::kEnded:
        RollBack(target, previous,
                 "ended with " + platform::DescribeProcessEnd(wait.waitStatus) + " before its first window");
        break;
      case platform::StartWait::Outcome::kSilent:
        RollBack(target, previous,
                 "showed no window within " + std::to_string(kFirstWindowWithin.count()) + " seconds");
        break;
    }
    return true;
  } catch (const std::exception& exception) {
    WriteUpdateLogException("Try Commond -d Exception", exception.what());
  }
  return false;
}
