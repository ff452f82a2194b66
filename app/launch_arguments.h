#pragma once
// How the raw command line picks one of the program's five roles, and the values a launcher or
// game host takes from it. All tests are exact and case-sensitive.

#include <cstdint>
#include <string>
#include <string_view>

enum class StartRole {
  kUpdateApply,        // the line begins with "-d"
  kUninstallConfirm,   // otherwise, the line ends in "-u"
  kUninstallWorker,    // otherwise, the line begins with "-u"
  kGameHostStandby,    // otherwise, the line ends in a blank and "-standbyHost": the launcher's standby
  kLaunchArguments,    // anything else: game host or launcher, by the launch arguments
};

StartRole SelectStartRole(std::string_view commandLine);

struct LaunchArguments {
  std::int32_t frameWindow = 0;  // the launcher's main window; 0 when absent
  std::string gameUrl;           // exactly as written, not trimmed, unquoted or decoded
  bool importCookies = false;    // "-spCookie=" was given
};

LaunchArguments ParseLaunchArguments(std::string_view commandLine);

// The one trace line that tells which role a process took; the address only as far as a trace
// may show it (address_for_trace.h).
std::string RoleTraceLine(std::string_view role, std::int32_t frameWindow, std::string_view gameUrl);
