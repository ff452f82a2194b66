// Any reply of the version service is judged without a crash; an accepted one is kept whole.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "tests/fuzz/loopback_server.h"
#include "update/version_query.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The check writes the update log below the user's data folder: a private one.
  static char home[] = "/tmp/veltrisk-fuzz-XXXXXX";
  if (mkdtemp(home) == nullptr) std::abort();
  setenv("HOME", home, 1);
  setenv("XDG_DATA_HOME", home, 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string reply(reinterpret_cast<const char*>(data), size);
  loopback_server::SetResponse("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(size) +
                               "\r\nConnection: close\r\n\r\n" + reply);
  const auto build = AskForNewBuild(loopback_server::Address() + "/getClientVersion.php?v=1.0.1.0");
  if (build && build->empty()) std::abort();
  return 0;
}
