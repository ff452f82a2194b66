#pragma once
// What the launcher says to its standby game host, as records on the channel between the two
// processes, each ending in a NUL. First the word to begin, an empty record: the standby is started
// as the launcher starts, so that loading the program's libraries runs while the launcher leaves a
// processor free, and it brings up its toolkit and engine only once the login page has started.
// Then, once the login has ended, the game address, so that the game loads while the main window
// is built; then the main window the game is to show in ("<frame>", the handle as the game host's
// command line writes it). A game host the launcher starts anew is started as the standby and
// finds all three waiting. Unlike on a command line, the address travels exactly as the browser
// reported it, nothing here selects a role, and no other process can read it.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/window/window_message.h"

// What the launcher's command line for its standby ends in; only the launcher writes it.
inline constexpr std::string_view kStandbySwitch = "-standbyHost";

inline constexpr char kGameHandOverEnd = '\0';

inline constexpr std::string_view kBeginRecord{"\0", 1};

// The records, their terminating NUL included.
std::string FormatGameAddressRecord(std::string_view gameUrl);
std::string FormatFrameWindowRecord(platform::WindowHandle frameWindow);

// The main window of a record without its NUL, as a signed 32-bit number; nothing when the record
// names none.
std::optional<std::int32_t> ParseFrameWindowRecord(std::string_view record);
