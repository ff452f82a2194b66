// Any game address decodes to valid UTF-8, and its server name is a piece of that decoding
// without a "/".
#include <cstdint>
#include <cstdlib>
#include <glib.h>
#include <string>

#include "mainwindow/server_name.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string address(reinterpret_cast<const char*>(data), size);
  const std::string decoded = PercentDecodeForDisplay(address);
  if (!g_utf8_validate(decoded.data(), static_cast<gssize>(decoded.size()), nullptr)) std::abort();
  const std::string name = DeriveServerName(address);
  if (name.find('/') != std::string::npos || decoded.find(name) == std::string::npos) std::abort();
  return 0;
}
