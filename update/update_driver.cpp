#include "update/update_driver.h"

#include "base/app_paths.h"
#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "update/file_version.h"
#include "update/update_lock.h"
#include "update/update_log.h"
#include "update/update_module.h"

using platform::LoadResourceString;

void RunUpdateCheck(const DownloadProgress& progress) {
  TrimUpdateLog();
  // Building the update object deletes the download of an earlier check, which may be the one
  // another launcher is fetching or handing over right now.
  const UpdateLock lock(CacheFolder(), std::chrono::milliseconds(0));
  if (!lock.IsHeld()) {
    WriteUpdateLog("Another launcher is updating, this check is skipped.");
    return;
  }
  CUpdateModule module;

  const std::string baseAddress = LoadResourceString(string_id::kVersionServiceAddress);
  const std::string pathAndQuery = LoadResourceString(string_id::kVersionQueryPath);
  const std::string version = GetFileVersionText(platform::kRunningImagePath);
  WriteUpdateLog(baseAddress + "/" + pathAndQuery + version);
  if (module.CheckVersion(baseAddress, pathAndQuery, version)) {
    module.DownloadUpdate(module.m_strReply, progress);
  }
}

void LaunchUpdateApply(const std::string& tempPath, const std::string& targetPath) {
  if (platform::StartProcess(tempPath, "-d " + targetPath)) platform::ExitProcessNow();
  // The launcher has not ended yet, so it can go on with the login instead of leaving the user
  // with nothing running.
  WriteUpdateLog("Start process failed,path=" + tempPath);
}
