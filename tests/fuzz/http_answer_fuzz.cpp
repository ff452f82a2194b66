// Any answer of a server, heads and all (interim heads, repeated heads, no head, a 101 nobody
// asked for): the caller hears of one final head of status 200 or above before any body, or of
// a failure, and an exchange that finished had one. (A "Location" would send the request
// elsewhere, so answers that name one are left out.)
#include <cstdint>
#include <cstdlib>
#include <string>
#include <strings.h>

#include "platform/http_get.h"
#include "tests/fuzz/loopback_server.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string answer(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at + 8 <= answer.size(); ++at) {
    if (strncasecmp(answer.c_str() + at, "location", 8) == 0) return 0;
  }
  loopback_server::SetResponse(std::move(answer));
  int heads = 0;
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [&](long status, std::int64_t length) {
    if (++heads > 1 || status < 200 || length < 0) std::abort();
    return true;
  };
  handlers.onBody = [&](std::string_view) {
    if (heads != 1) std::abort();
    return true;
  };
  const platform::HttpGetResult result =
      platform::HttpGet(loopback_server::Address() + "/build", {.connectTimeoutMs = 5000}, handlers);
  if (result.outcome == platform::HttpGetOutcome::kFinished && heads != 1) std::abort();
  return 0;
}
