#pragma once
// One HTTP GET through libcurl, streamed to the caller: first the head of the final response
// (redirects are followed, http and https only), then the body piece by piece.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

struct HttpGetHandlers {
  // The final response's status and its Content-Length (0 when the header is missing). False
  // closes the request without reading the body.
  std::function<bool(long status, std::int64_t contentLength)> onResponse;
  // The next piece of the body. False stops the transfer.
  std::function<bool(std::string_view piece)> onBody;
};

enum class HttpGetOutcome {
  kFinished,        // the body ended (also when it is shorter than announced)
  kStoppedByCaller, // a handler returned false
  kFailed,          // name resolution, connection, stall, protocol or address error
};

struct HttpGetResult {
  HttpGetOutcome outcome = HttpGetOutcome::kFailed;
  std::string errorText;  // libcurl's own words for a failure
};

// `connectTimeoutMs` 0 keeps the library's connect time-out. A transfer during which no byte
// arrives for 30 seconds fails, so a silent server cannot hold the caller for ever.
HttpGetResult HttpGet(const std::string& url, long connectTimeoutMs, const HttpGetHandlers& handlers);
