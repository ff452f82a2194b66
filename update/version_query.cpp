#include "update/version_query.h"

#include <chrono>
#include <glib.h>

#include "platform/http_get.h"
#include "platform/text_rules.h"
#include "update/update_log.h"

namespace {

constexpr long kVersionQueryConnectTimeoutMs = 5000;
// The service's reply is a short text; one this long is not a reply of the service.
constexpr std::size_t kVersionReplyLimit = 1024;
// A service that trickles its reply byte by byte, never stalling, must not keep the check (and
// the update lock) for hours.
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

// The reply body; the empty text on any failure, which is logged.
std::string FetchReply(const std::string& queryAddress, const std::atomic<bool>* stop) {
  std::string body;
  // The body is a reply only behind a status that was checked and accepted.
  bool statusAccepted = false;
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [&](long status, std::int64_t) {
    WriteUpdateLog("Http QueryInfoStatusCode:" + std::to_string(status));
    statusAccepted = status < 400;
    return statusAccepted;
  };
  handlers.onBody = [&](std::string_view piece) {
    if (!statusAccepted) return false;
    body.append(piece);
    return body.size() < kVersionReplyLimit;
  };
  const platform::HttpGetResult result = platform::HttpGet(
      queryAddress,
      {.connectTimeoutMs = kVersionQueryConnectTimeoutMs, .deadline = kVersionQueryDeadline, .stop = stop}, handlers);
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
  if (result.outcome != platform::HttpGetOutcome::kFinished || !statusAccepted) return {};
  return DecodeReply(body);
}

}  // namespace

std::optional<std::string> AskForNewBuild(const std::string& queryAddress, const std::atomic<bool>* stop) {
  const std::string reply = FetchReply(queryAddress, stop);
  WriteUpdateLog("Server response check version msg:" + reply);
  const long characters = g_utf8_strlen(reply.c_str(), static_cast<gssize>(reply.size()));
  if (characters <= kShortReplyCharacters || platform::ParseLeadingInteger(reply) < 0) {
    WriteUpdateLog("Finish Update.");
    WriteUpdateLog(kUpdateLogClosingLine);
    return std::nullopt;
  }
  return reply;
}
