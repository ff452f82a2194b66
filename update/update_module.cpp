#include "update/update_module.h"

#include <glib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/http_get.h"
#include "platform/process.h"
#include "platform/text_rules.h"
#include "update/update_log.h"

namespace {

constexpr long kVersionQueryConnectTimeoutMs = 5000;
// The service's reply is a short text; one this long is not a reply of the service.
constexpr std::size_t kVersionReplyLimit = 1024;
// The login page's input is held while the check runs: a service that trickles its reply byte by
// byte, never stalling, must not hold it for hours.
constexpr std::chrono::seconds kVersionQueryDeadline{45};
// Replies of this many characters or fewer are status codes, not addresses.
constexpr long kShortReplyCharacters = 5;

// The service answers in 8-bit text; bytes that are not UTF-8 become U+FFFD, and the text ends
// at a NUL as a C string does.
std::string DecodeReply(const std::string& bytes) {
  const std::string text = bytes.substr(0, bytes.find('\0'));
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string decoded(valid);
  g_free(valid);
  return decoded;
}

}  // namespace

CUpdateModule::CUpdateModule() {
  const std::string cache = CacheFolder();
  struct stat info {};
  if (::stat(cache.c_str(), &info) != 0) ::mkdir(cache.c_str(), 0755);
  const std::string build = TemporaryUpdateBuildPath();
  // A launcher that runs from the temporary build (its hand-over failed) keeps its own file.
  if (::lstat(build.c_str(), &info) == 0 && !platform::IsRunningImage(build)) ::unlink(build.c_str());
}

bool CUpdateModule::CheckVersion(const std::string& baseAddress, const std::string& pathAndQuery,
                                 const std::string& version) {
  m_strQueryUrl = baseAddress + "/" + pathAndQuery + version;
  const std::string reply = HttpGetText();
  WriteUpdateLog("Server response check version msg:" + reply);
  const long characters = g_utf8_strlen(reply.c_str(), static_cast<gssize>(reply.size()));
  if (characters <= kShortReplyCharacters || platform::ParseLeadingInteger(reply) < 0) {
    WriteUpdateLog("Finish Update.");
    WriteUpdateLog(kUpdateLogClosingLine);
    return false;
  }
  m_strReply = reply;
  return true;
}

std::string CUpdateModule::HttpGetText() {
  std::string body;
  bool tooLong = false;
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [](long status, std::int64_t) {
    WriteUpdateLog("Http QueryInfoStatusCode:" + std::to_string(status));
    return status < 400;
  };
  handlers.onBody = [&](std::string_view piece) {
    body.append(piece);
    tooLong = body.size() >= kVersionReplyLimit;
    return !tooLong;
  };
  const platform::HttpGetResult result =
      platform::HttpGet(m_strQueryUrl, {.connectTimeoutMs = kVersionQueryConnectTimeoutMs, .deadline = kVersionQueryDeadline},
              handlers);
  if (result.outcome == platform::HttpGetOutcome::kFailed) {
    WriteUpdateLogException("Try Download File Exception", result.errorText);
    return {};
  }
  if (result.outcome == platform::HttpGetOutcome::kDeadlinePassed) {
    WriteUpdateLogException("Try Download File Exception", "Version service did not answer within " +
                                                               std::to_string(kVersionQueryDeadline.count()) +
                                                               " seconds");
    return {};
  }
  if (result.outcome == platform::HttpGetOutcome::kStoppedByCaller) return {};
  return DecodeReply(body);
}
