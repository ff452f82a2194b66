// Any command line picks exactly one role, and a parsed game address is always a piece of it.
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
  RoleTraceLine("launcher", arguments.frameWindow, arguments.gameUrl);
  return 0;
}
