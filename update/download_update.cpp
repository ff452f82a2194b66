// The download half of the update object: fetch the offered build, check it, hand it over.
#include <cstring>
#include <optional>
#include <unistd.h>

#include "platform/process.h"
#include "update/build_signature.h"
#include "update/download_file.h"
#include "update/file_md5.h"
#include "update/http_get.h"
#include "update/update_driver.h"
#include "update/update_log.h"
#include "update/update_module.h"

void CUpdateModule::DownloadUpdate(const std::string& address) {
  WriteUpdateLog("ExcuUpdate,URL=" + address);

  std::optional<DownloadFile> file;
  std::int64_t total = 0;
  std::int64_t received = 0;
  HttpGetHandlers handlers;
  handlers.onResponse = [&](long status, std::int64_t contentLength) {
    WriteUpdateLog("Http QueryInfoStatusCode:" + std::to_string(status));
    if (status >= 400) return false;
    total = contentLength;
    WriteUpdateLog("Content length:" + std::to_string(total));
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
    if (!file->Append(piece)) return false;
    received += static_cast<std::int64_t>(piece.size());
    return true;
  };
  const HttpGetResult result = HttpGet(address, 0, handlers);
  const int fileError = file ? file->Error() : 0;
  if (file) file->Close();

  if (result.outcome == HttpGetOutcome::kFailed) {
    WriteUpdateLogException("Try Download File Exception", result.errorText);
    return;
  }
  if (fileError != 0) {
    WriteUpdateLogException("Try Download File Exception", std::strerror(fileError));
    return;
  }
  if (result.outcome != HttpGetOutcome::kFinished || !file || file->SizeBefore() + received != total) {
    return;
  }

  WriteUpdateLog("Finish download,file size=" + std::to_string(total));
  WriteUpdateLog("Finish download,file md5=" + FileMd5Hex(m_strTempPath));
  if (!IsTrustedUpdate(m_strTempPath, platform::kRunningImagePath)) {
    ::unlink(m_strTempPath.c_str());
    WriteUpdateLog("Signature check failed, update refused.");
    return;
  }
  LaunchUpdateApply(m_strTempPath, m_strTargetPath);
}
