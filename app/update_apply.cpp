#include "app/update_apply.h"

#include <chrono>
#include <exception>

#include "base/app_paths.h"
#include "platform/file_md5.h"
#include "platform/files.h"
#include "platform/process.h"
#include "update/build_order.h"
#include "update/file_version.h"
#include "update/update_lock.h"
#include "update/update_log.h"

namespace {

// The launcher that handed over ends at once, letting go of the update lock; while this copy
// runs, a launcher started meanwhile must not begin a check, which would delete this very build.
constexpr std::chrono::seconds kUpdateLockWait{5};

// A copy into the target's folder renamed over it: an interrupted copy never leaves a broken
// program, and a running old launcher keeps its own file. False, with the reason logged, when the
// target was not replaced.
bool CopyOwnFileOver(const std::string& target) {
  // Copied all the same when the lock does not come: the target is replaced whole or not at all.
  // The running image is copied, so a build whose file was replaced meanwhile still installs
  // what runs.
  const UpdateLock lock(CacheFolder(), kUpdateLockWait);
  // Whatever copy fetched this build, the installed one may have become newer since (another
  // launcher updated it, or the fetching copy was an old one started from elsewhere).
  if (!IsNewerThanInstalled(platform::kRunningImagePath, target)) return false;
  const int error = platform::CopyFileAtomically(platform::kRunningImagePath, target);
  if (error != 0) WriteUpdateLog("Update failure.Error Code:" + std::to_string(error));
  return error == 0;
}

}  // namespace

bool ApplyUpdate(const std::string& commandLine) {
  try {
    const std::string target = commandLine.substr(3);
    if (!CopyOwnFileOver(target)) {
      WriteUpdateLog(kUpdateLogClosingLine);
      return false;
    }
    WriteUpdateLog("Finish download,current file md5=" + platform::FileMd5Hex(target));
    WriteUpdateLog("Update success.Current Version:" + GetFileVersionText(target));
    WriteUpdateLog(kUpdateLogClosingLine);
    if (platform::StartProcess(target, "")) return true;
    // Nothing runs the new build yet: go on as a launcher rather than leave the user with none.
    WriteUpdateLog("Start process failed,path=" + target);
  } catch (const std::exception& exception) {
    WriteUpdateLogException("Try Commond -d Exception", exception.what());
  }
  return false;
}
