#include "platform/http_get.h"

#include <algorithm>
#include <chrono>
#include <curl/curl.h>
#include <memory>
#include <mutex>

#include "platform/text_rules.h"

namespace platform {

namespace {

constexpr long kStallSeconds = 30;
constexpr long kMaxRedirects = 30;
constexpr long kReceiveBufferBytes = 128 * 1024;

// What the callbacks of one transfer share.
struct Transfer {
  CURL* curl = nullptr;
  const HttpGetHandlers* handlers = nullptr;
  std::int64_t contentLength = 0;
  bool redirectAnnounced = false;
  long lastHeadStatus = 0;
  bool responseDelivered = false;
  bool stoppedByCaller = false;
  bool bodyWithoutHead = false;
  std::chrono::steady_clock::time_point deadline = std::chrono::steady_clock::time_point::max();
  bool deadlinePassed = false;
  const std::atomic<bool>* stop = nullptr;
  bool stopRequested = false;
};

bool HeaderNamed(std::string_view line, std::string_view name, std::string_view& value) {
  if (line.size() <= name.size() || line[name.size()] != ':' ||
      !platform::EqualsIgnoringAsciiCase(line.substr(0, name.size()), name)) {
    return false;
  }
  value = line.substr(name.size() + 1);
  return true;
}

// Sees every head line of every response; the blank line that ends the final response's head
// hands status and length to the caller. Heads below 200 and redirects that will be followed are
// skipped, and so are trailers after the body. libcurl takes an unasked-for 101 as final and hands
// what follows it over as body: that body finds no head delivered and fails the transfer.
size_t OnHeaderLine(char* data, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  const std::string_view line(data, size * count);
  if (transfer.responseDelivered) return size * count;
  std::string_view value;
  if (line.starts_with("HTTP/")) {
    transfer.contentLength = 0;
    transfer.redirectAnnounced = false;
  } else if (HeaderNamed(line, "Content-Length", value)) {
    // libcurl refuses a negative length where a body follows, but not on an answer without
    // one (204, 304): there it counts as missing.
    transfer.contentLength = std::max<std::int64_t>(platform::ParseLeadingInteger(value), 0);
  } else if (HeaderNamed(line, "Location", value)) {
    transfer.redirectAnnounced = !platform::TrimWhiteSpace(value).empty();
  } else if (platform::TrimWhiteSpace(line).empty()) {
    long status = 0;
    curl_easy_getinfo(transfer.curl, CURLINFO_RESPONSE_CODE, &status);
    transfer.lastHeadStatus = status;
    const bool interim = status < 200;
    const bool followed = status >= 300 && status < 400 && transfer.redirectAnnounced;
    if (!interim && !followed) {
      transfer.responseDelivered = true;
      if (!transfer.handlers->onResponse(status, transfer.contentLength)) {
        transfer.stoppedByCaller = true;
        return 0;
      }
    }
  }
  return size * count;
}

size_t OnBodyPiece(char* data, size_t size, size_t count, void* context) {
  auto& transfer = *static_cast<Transfer*>(context);
  if (!transfer.responseDelivered) {
    transfer.bodyWithoutHead = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (!transfer.handlers->onBody(std::string_view(data, size * count))) {
    transfer.stoppedByCaller = true;
    return CURL_WRITEFUNC_ERROR;
  }
  return size * count;
}

// Called about once a second also while nothing arrives, so the deadline and the stop flag hold
// for a silent server as well as for one that trickles.
int OnProgress(void* context, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto& transfer = *static_cast<Transfer*>(context);
  transfer.stopRequested = transfer.stop != nullptr && transfer.stop->load();
  transfer.deadlinePassed = std::chrono::steady_clock::now() >= transfer.deadline;
  return transfer.stopRequested || transfer.deadlinePassed ? 1 : 0;
}

std::string NoFinalAnswerText(long lastHeadStatus) {
  const std::string text = "No final answer from the server";
  return lastHeadStatus == 0 ? text : text + " (its last head: status " + std::to_string(lastHeadStatus) + ")";
}

}  // namespace

HttpGetResult HttpGet(const std::string& url, const HttpGetLimits& limits, const HttpGetHandlers& handlers) {
  static std::once_flag initialised;
  std::call_once(initialised, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

  std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(), curl_easy_cleanup);
  if (!curl) return {HttpGetOutcome::kFailed, curl_easy_strerror(CURLE_OUT_OF_MEMORY)};
  Transfer transfer{curl.get(), &handlers};
  transfer.stop = limits.stop;
  char errorBuffer[CURL_ERROR_SIZE] = "";

  CURL* c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(c, CURLOPT_USERAGENT, "Veltrisk");
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_SUPPRESS_CONNECT_HEADERS, 1L);
  if (limits.connectTimeoutMs > 0) curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, limits.connectTimeoutMs);
  if (limits.deadline.count() > 0) transfer.deadline = std::chrono::steady_clock::now() + limits.deadline;
  if (limits.deadline.count() > 0 || limits.stop != nullptr) {
    curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl_easy_setopt(c, CURLOPT_XFERINFODATA, &transfer);
    curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
  }
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, kStallSeconds);
  curl_easy_setopt(c, CURLOPT_BUFFERSIZE, kReceiveBufferBytes);
  curl_easy_setopt(c, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, OnHeaderLine);
  curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, OnBodyPiece);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

  const CURLcode code = curl_easy_perform(c);
  // The caller hears of nothing but a final answer: one that ended after an interim head, or
  // whose body came without a head, is refused.
  if (transfer.bodyWithoutHead || (!transfer.responseDelivered && (code == CURLE_OK || code == CURLE_PARTIAL_FILE))) {
    return {HttpGetOutcome::kFailed, NoFinalAnswerText(transfer.lastHeadStatus)};
  }
  if (transfer.stoppedByCaller) return {HttpGetOutcome::kStoppedByCaller, {}};
  if (transfer.stopRequested) return {HttpGetOutcome::kStopRequested, {}};
  if (transfer.deadlinePassed) return {HttpGetOutcome::kDeadlinePassed, {}};
  // A body that ends before its announced length is the caller's to judge, as it is with any
  // other reader of a stream.
  if (code == CURLE_OK || code == CURLE_PARTIAL_FILE) return {HttpGetOutcome::kFinished, {}};
  return {HttpGetOutcome::kFailed, errorBuffer[0] != '\0' ? errorBuffer : curl_easy_strerror(code)};
}

}  // namespace platform
