// The download half of the update object: fetch the offered build, check it, hand it over.
#include <algorithm>
#include <cstring>
#include <optional>
#include <unistd.h>

#include "platform/process.h"
#include "update/build_order.h"
#include "update/build_signature.h"
#include "update/download_address.h"
#include "update/download_file.h"
#include "platform/file_md5.h"
#include "update/file_version.h"
#include "platform/http_get.h"
#include "update/update_driver.h"
#include "update/update_log.h"
#include "update/update_module.h"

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

}  // namespace

void CUpdateModule::DownloadUpdate(const std::string& address, const DownloadProgress& progress,
                                   std::chrono::milliseconds deadline) {
  // The log keeps the address as the service sent it; the HTTP layer gets it cleaned.
  WriteUpdateLog("ExcuUpdate,URL=" + address);

  std::optional<DownloadFile> file;
  std::int64_t total = 0;
  std::int64_t received = 0;
  bool longerThanAnnounced = false;
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [&](long status, std::int64_t contentLength) {
    WriteUpdateLog("Http QueryInfoStatusCode:" + std::to_string(status));
    if (status >= 400) return false;
    total = contentLength;
    WriteUpdateLog("Content length:" + std::to_string(total));
    // Builds are a few megabytes: an announcement far beyond is refused before a byte is
    // written, so that no server can fill the disk.
    if (total > kBuildSizeLimit) {
      WriteUpdateLog("ERROR!Content length above " + std::to_string(kBuildSizeLimit) +
                     " bytes, download refused.");
      return false;
    }
    file.emplace(m_strTempPath);
    if (!file->IsOpen()) return false;
    // Nothing to fetch: the file is already as long as announced (with a fresh file, the reply
    // had no length).
    if (file->SizeBefore() == total) {
      WriteUpdateLog("ERROR!Before download dwFileSize == dwToatlSize,exit");
      return false;
    }
    return true;
  };
  handlers.onBody = [&](std::string_view piece) {
    // Never more than announced: what goes beyond is not written, and ends the download.
    const std::int64_t room = std::max<std::int64_t>(total - file->SizeBefore() - received, 0);
    longerThanAnnounced = static_cast<std::int64_t>(piece.size()) > room;
    if (longerThanAnnounced) piece = piece.substr(0, static_cast<std::size_t>(room));
    if (!file->Append(piece)) return false;
    received += static_cast<std::int64_t>(piece.size());
    if (progress) progress(file->SizeBefore() + received, total);
    return !longerThanAnnounced;
  };
  const platform::HttpGetResult result =
      platform::HttpGet(DownloadAddressFromReply(address), {.deadline = deadline}, handlers);
  const int fileError = file ? file->Error() : 0;
  if (file) file->Close();

  if (result.outcome == platform::HttpGetOutcome::kFailed) {
    WriteUpdateLogException("Try Download File Exception", result.errorText);
    return;
  }
  if (fileError != 0) {
    WriteUpdateLogException("Try Download File Exception", std::strerror(fileError));
    return;
  }
  // A refused build is not kept for anything.
  if (longerThanAnnounced) {
    ::unlink(m_strTempPath.c_str());
    WriteUpdateLog("ERROR!Body longer than its content length, download refused.");
    return;
  }
  // What arrived stays, as after a stall, for the next check to delete.
  if (result.outcome == platform::HttpGetOutcome::kDeadlinePassed) {
    WriteUpdateLog("ERROR!Download not finished within " + std::to_string(deadline.count() / 1000) +
                   " seconds, download refused.");
    return;
  }
  if (result.outcome != platform::HttpGetOutcome::kFinished || !file || file->SizeBefore() + received != total) {
    return;
  }

  WriteUpdateLog("Finish download,file size=" + std::to_string(total));
  WriteUpdateLog("Finish download,file md5=" + platform::FileMd5Hex(m_strTempPath));
  if (!IsTrustedUpdate(m_strTempPath, platform::kRunningImagePath)) {
    ::unlink(m_strTempPath.c_str());
    WriteUpdateLog("Signature check failed, update refused.");
    return;
  }
  // The file it replaces is the installed build, which may be newer than this copy (one started
  // from elsewhere): that one must not be downgraded either.
  if (!IsNewerThanRunning(m_strTempPath) || !IsNewerThanInstalled(m_strTempPath, m_strTargetPath)) {
    ::unlink(m_strTempPath.c_str());
    return;
  }
  LaunchUpdateApply(m_strTempPath, m_strTargetPath);
}
