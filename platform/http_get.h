#pragma once
// One HTTP GET through libcurl, streamed to the caller: first the head of the final response
// (redirects are followed, http and https only), then the body piece by piece. A final response
// has a status of 200 or above: an exchange that ends without one (interim heads only, a 101
// nobody asked for, a body before any head) fails, and the caller hears of none of it.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

struct HttpGetHandlers {
  // The final response's status (200 or above) and its Content-Length (0 when the header is
  // missing), once, before any body. False closes the request without reading the body.
  std::function<bool(long status, std::int64_t contentLength)> onResponse;
  // The next piece of the body. False stops the transfer.
  std::function<bool(std::string_view piece)> onBody;
};

enum class HttpGetOutcome {
  kFinished,        // the body ended (also when it is shorter than announced)
  kStoppedByCaller, // a handler returned false
  kStopRequested,   // the caller's stop flag was raised
  kDeadlinePassed,  // the whole exchange took longer than its deadline
  kFailed,          // name resolution, connection, stall, protocol or address error, no final answer
};

struct HttpGetLimits {
  long connectTimeoutMs = 0;          // 0 keeps the library's connect time-out
  std::chrono::milliseconds deadline{0};  // for the whole exchange; 0 sets none
  // Raised by another thread, it ends the exchange within about a second, also while nothing
  // arrives; none when null.
  const std::atomic<bool>* stop = nullptr;
};

struct HttpGetResult {
  HttpGetOutcome outcome = HttpGetOutcome::kFailed;
  std::string errorText;  // libcurl's own words for a failure
};

// A transfer during which no byte arrives for 30 seconds fails, so a silent server cannot hold
// the caller for ever; the deadline also ends one that trickles.
HttpGetResult HttpGet(const std::string& url, const HttpGetLimits& limits, const HttpGetHandlers& handlers);

}  // namespace platform
