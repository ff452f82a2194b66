// Any command line picks exactly one role, a parsed game address is always a piece of it, and its
// trace never shows the address's query.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/launch_arguments.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line(reinterpret_cast<const char*>(data), size);
  const StartRole role = SelectStartRole(line);
  if (role == StartRole::kUpdateApply && line.rfind("-d", 0) != 0) std::abort();
  const LaunchArguments arguments = ParseLaunchArguments(line);
  if (!arguments.gameUrl.empty() && line.find(arguments.gameUrl) == std::string::npos) std::abort();
  if (arguments.importCookies != (line.find("-spCookie=") != std::string::npos) &&
      line.find("-frameWnd=") == std::string::npos) {
    std::abort();
  }
  // The trace shows no query or fragment of the address.
  const std::string trace = RoleTraceLine("launcher", arguments.frameWindow, arguments.gameUrl);
  if (trace.find_first_of("?#", trace.find(" gameurl=")) != std::string::npos) std::abort();
  return 0;
}
