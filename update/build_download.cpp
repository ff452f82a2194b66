#include "update/build_download.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/file_md5.h"
#include "platform/http_get.h"
#include "platform/process.h"
#include "update/build_order.h"
#include "update/build_trust.h"
#include "update/download_address.h"
#include "update/download_file.h"
#include "update/file_version.h"
#include "update/update_log.h"

namespace {

// Only a build of a higher version than the running one is taken: a service that offers the
// running build again would have the launcher hand over to itself on every start, and one that
// offers an older build, signed all the same, would bring back whatever that build got wrong.
bool IsNewerThanRunning(const std::string& buildPath) {
  const std::string build = GetFileVersionText(buildPath);
  const std::string running = GetFileVersionText(platform::OwnExecutablePath());
  const auto buildNumbers = ParseFileVersion(build);
  const auto runningNumbers = ParseFileVersion(running);
  if (buildNumbers && runningNumbers && *runningNumbers < *buildNumbers) return true;
  WriteUpdateLog("Version check failed, " + build + " is not newer than " + running + ", update refused.");
  return false;
}

// What arrives of a build, as the HTTP layer hands it over: written to the download file, never
// beyond the announced length.
class BuildReceiver {
 public:
  BuildReceiver(const std::string& buildPath, const DownloadProgress& progress)
      : buildPath_(buildPath), progress_(progress) {}

  bool OnResponse(long status, std::int64_t contentLength) {
    WriteUpdateLog("Http QueryInfoStatusCode:" + std::to_string(status));
    if (status >= 400) return false;
    total_ = contentLength;
    WriteUpdateLog("Content length:" + std::to_string(total_));
    // Builds are a few megabytes: an announcement far beyond is refused before a byte is
    // written, so that no server can fill the disk.
    if (total_ > kBuildSizeLimit) {
      WriteUpdateLog("ERROR!Content length above " + std::to_string(kBuildSizeLimit) + " bytes, download refused.");
      return false;
    }
    file_.emplace(buildPath_);
    if (!file_->IsOpen()) return false;
    // Nothing to fetch: the file is already as long as announced (with a fresh file, the reply
    // had no length).
    if (file_->SizeBefore() == total_) {
      WriteUpdateLog("ERROR!Before download dwFileSize == dwToatlSize,exit");
      return false;
    }
    return true;
  }

  bool OnBody(std::string_view piece) {
    // The file is opened only once the head was accepted: a body without one is written nowhere.
    if (!file_) return false;
    // Never more than announced: what goes beyond is not written, and ends the download.
    const std::int64_t room = std::max<std::int64_t>(total_ - file_->SizeBefore() - received_, 0);
    longerThanAnnounced_ = static_cast<std::int64_t>(piece.size()) > room;
    if (longerThanAnnounced_) piece = piece.substr(0, static_cast<std::size_t>(room));
    if (!file_->Append(piece)) return false;
    received_ += static_cast<std::int64_t>(piece.size());
    if (progress_) progress_(file_->SizeBefore() + received_, total_);
    return !longerThanAnnounced_;
  }

  // Closes the file; the system's words for a failed write, empty when every write succeeded.
  std::string Close() {
    if (!file_) return {};
    const std::string writeError = file_->ErrorText();
    file_->Close();
    return writeError;
  }

  bool longerThanAnnounced() const { return longerThanAnnounced_; }
  bool IsWhole() const { return file_ && file_->SizeBefore() + received_ == total_; }
  std::int64_t total() const { return total_; }

 private:
  const std::string& buildPath_;
  const DownloadProgress& progress_;
  std::optional<DownloadFile> file_;
  std::int64_t total_ = 0;
  std::int64_t received_ = 0;
  bool longerThanAnnounced_ = false;
};

// Fetches the build at `address` into `buildPath`, appending to what is there. True when exactly
// the announced length is then in the file; every failure is logged.
bool FetchBuild(const std::string& address, const std::string& buildPath, const DownloadProgress& progress,
                std::chrono::milliseconds deadline, const std::atomic<bool>* stop) {
  BuildReceiver receiver(buildPath, progress);
  const platform::HttpGetResult result = platform::HttpGet(
      DownloadAddressFromReply(address), {.deadline = deadline, .stop = stop},
      {.onResponse = [&](long status, std::int64_t length) { return receiver.OnResponse(status, length); },
       .onBody = [&](std::string_view piece) { return receiver.OnBody(piece); }});
  const std::string writeError = receiver.Close();

  // Nobody waits for it any more; the next check starts afresh.
  if (result.outcome == platform::HttpGetOutcome::kStopRequested) {
    ::unlink(buildPath.c_str());
    WriteUpdateLog("Download dropped: the login ended before it finished.");
    return false;
  }
  if (result.outcome == platform::HttpGetOutcome::kFailed) {
    WriteUpdateLogException("Try Download File Exception", result.errorText);
    return false;
  }
  if (!writeError.empty()) {
    WriteUpdateLogException("Try Download File Exception", writeError);
    return false;
  }
  // A refused build is not kept for anything.
  if (receiver.longerThanAnnounced()) {
    ::unlink(buildPath.c_str());
    WriteUpdateLog("ERROR!Body longer than its content length, download refused.");
    return false;
  }
  // What arrived stays, as after a stall, for the next check to delete.
  if (result.outcome == platform::HttpGetOutcome::kDeadlinePassed) {
    WriteUpdateLog("ERROR!Download not finished within " + std::to_string(deadline.count() / 1000) +
                   " seconds, download refused.");
    return false;
  }
  if (result.outcome != platform::HttpGetOutcome::kFinished || !receiver.IsWhole()) return false;
  WriteUpdateLog("Finish download,file size=" + std::to_string(receiver.total()));
  return true;
}

// The checks of a build that arrived whole, logged; a build they refuse is deleted.
bool IsBuildToTake(const std::string& buildPath) {
  WriteUpdateLog("Finish download,file md5=" + platform::FileMd5Hex(buildPath));
  const BuildCredentials running = ReadBuildCredentials(platform::kRunningImagePath);
  const BuildCredentials build = ReadBuildCredentials(buildPath);
  switch (JudgeBuild(running, build)) {
    case BuildTrust::kTrusted:
      break;
    case BuildTrust::kUntrustedSigner:
      ::unlink(buildPath.c_str());
      WriteUpdateLog("Signature check failed, update refused.");
      return false;
    case BuildTrust::kOtherProduct:
      ::unlink(buildPath.c_str());
      WriteUpdateLog("Product check failed, " + DescribeProduct(build.product) + " is not " +
                     DescribeProduct(running.product) + ", update refused.");
      return false;
  }
  // The file it replaces is the installed build, which may be newer than this copy (one started
  // from elsewhere): that one must not be downgraded either.
  if (!IsNewerThanRunning(buildPath) || !IsNewerThanInstalled(buildPath, InstalledExecutablePath())) {
    ::unlink(buildPath.c_str());
    return false;
  }
  return true;
}

}  // namespace

void PrepareBuildDownload() {
  const std::string cache = CacheFolder();
  struct stat info {};
  if (::stat(cache.c_str(), &info) != 0) ::mkdir(cache.c_str(), 0755);
  const std::string build = TemporaryUpdateBuildPath();
  if (::lstat(build.c_str(), &info) == 0 && !platform::IsRunningImage(build)) ::unlink(build.c_str());
}

bool DownloadNewBuild(const std::string& address, const DownloadProgress& progress,
                      std::chrono::milliseconds deadline, const std::atomic<bool>* stop) {
  // The log keeps the address as the service sent it; the HTTP layer gets it cleaned.
  WriteUpdateLog("ExcuUpdate,URL=" + address);
  const std::string buildPath = TemporaryUpdateBuildPath();
  return FetchBuild(address, buildPath, progress, deadline, stop) && IsBuildToTake(buildPath);
}
