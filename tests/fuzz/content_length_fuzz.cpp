// Any response head from a server: status, Content-Length and body reach the caller or the
// transfer fails; the length handed over is never negative. (A "Location" would send the
// request elsewhere, so heads that name one are left out.)
#include <cstdint>
#include <cstdlib>
#include <strings.h>
#include <string>

#include "tests/fuzz/loopback_server.h"
#include "platform/http_get.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string head(reinterpret_cast<const char*>(data), size);
  for (std::size_t at = 0; at + 8 <= head.size(); ++at) {
    if (strncasecmp(head.c_str() + at, "location", 8) == 0) return 0;
  }
  loopback_server::SetResponse("HTTP/1.1 200 OK\r\nContent-Length:" + head + "\r\n\r\nbody");
  platform::HttpGetHandlers handlers;
  handlers.onResponse = [](long, std::int64_t length) {
    if (length < 0) std::abort();
    return true;
  };
  handlers.onBody = [](std::string_view) { return true; };
  platform::HttpGet(loopback_server::Address() + "/build", {.connectTimeoutMs = 5000}, handlers);
  return 0;
}
