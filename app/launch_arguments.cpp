#include "app/launch_arguments.h"

#include "base/address_for_trace.h"
#include "base/game_host_process.h"
#include "platform/text_rules.h"

namespace {

constexpr std::string_view kFrameWindowSwitch = "-frameWnd=";
constexpr std::string_view kGameUrlSwitch = "-gameurl=";
constexpr std::string_view kCookieSwitch = "-spCookie=";

// The first two characters, or the whole line when it is shorter.
std::string_view Head(std::string_view line) { return line.substr(0, 2); }
// The size test keeps size() - 2 from wrapping round on a shorter line.
std::string_view Tail(std::string_view line) { return line.size() < 2 ? line : line.substr(line.size() - 2); }

}  // namespace

StartRole SelectStartRole(std::string_view commandLine) {
  if (Head(commandLine) == "-d") return StartRole::kUpdateApply;
  // Tested before the worker's head, so a bare "-u", which matches both, asks for confirmation.
  if (Tail(commandLine) == "-u") return StartRole::kUninstallConfirm;
  if (Head(commandLine) == "-u") return StartRole::kUninstallWorker;
  if (commandLine.ends_with(" " + std::string(kStandbySwitch))) return StartRole::kGameHostStandby;
  return StartRole::kLaunchArguments;
}

LaunchArguments ParseLaunchArguments(std::string_view commandLine) {
  LaunchArguments arguments;
  std::string_view working = commandLine;

  if (const std::size_t frame = working.find(kFrameWindowSwitch); frame != std::string_view::npos) {
    // Everything up to the value is dropped, so the later searches miss switches written before
    // this one.
    working.remove_prefix(frame + kFrameWindowSwitch.size());
    // Without a blank after the value the frame window stays 0: the value is not trusted to end.
    if (const std::size_t blank = working.find(' '); blank != std::string_view::npos) {
      arguments.frameWindow = platform::ParseLeadingInt32(working.substr(0, blank));
      working.remove_prefix(blank);
    }
  }

  if (const std::size_t url = working.find(kGameUrlSwitch); url != std::string_view::npos) {
    const std::size_t start = url + kGameUrlSwitch.size();
    const std::size_t cookie = working.find(kCookieSwitch);
    // The blank before the cookie switch is kept: "-gameurl=ab -spCookie=" gives "ab ". A cookie
    // switch ahead of the address leaves gameUrl empty.
    if (cookie == std::string_view::npos) {
      arguments.gameUrl = working.substr(start);
    } else if (cookie >= start) {
      arguments.gameUrl = working.substr(start, cookie - start);
    }
  }

  arguments.importCookies = working.find(kCookieSwitch) != std::string_view::npos;
  return arguments;
}

std::string RoleTraceLine(std::string_view role, std::int32_t frameWindow, std::string_view gameUrl) {
  return "veltrisk: role=" + std::string(role) + " frameWnd=" + std::to_string(frameWindow) +
         " gameurl=" + AddressForTrace(gameUrl);
}
