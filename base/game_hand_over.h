#pragma once
// What the launcher hands its standby game host once the login has ended: the main window and the
// game address, as one record on the channel between the two processes ("<frame> <address>",
// the record ending in a NUL). Unlike on a command line, the address travels exactly as the
// browser reported it: nothing here selects a role.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_message.h"

// What the launcher's command line for its standby ends in; only the launcher writes it.
inline constexpr std::string_view kStandbySwitch = "-standbyHost";

inline constexpr char kGameHandOverEnd = '\0';

struct GameHandOver {
  std::int32_t frameWindow = 0;  // the main window, as the game host's command line writes it
  std::string gameUrl;
};

// The record, its terminating NUL included.
std::string FormatGameHandOver(platform::WindowHandle frameWindow, std::string_view gameUrl);

// The record without its NUL; nothing when it names no main window.
std::optional<GameHandOver> ParseGameHandOver(std::string_view record);
