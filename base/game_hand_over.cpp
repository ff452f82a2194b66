#include "base/game_hand_over.h"

#include "platform/text_rules.h"

std::string FormatGameHandOver(platform::WindowHandle frameWindow, std::string_view gameUrl) {
  // The handle travels as a signed 32-bit number, as on the game host's command line.
  std::string record = std::to_string(static_cast<std::int32_t>(frameWindow));
  record += ' ';
  record += gameUrl;
  record += kGameHandOverEnd;
  return record;
}

std::optional<GameHandOver> ParseGameHandOver(std::string_view record) {
  const std::size_t blank = record.find(' ');
  if (blank == std::string_view::npos) return std::nullopt;
  GameHandOver handOver{platform::ParseLeadingInt32(record.substr(0, blank)), std::string(record.substr(blank + 1))};
  if (handOver.frameWindow == 0) return std::nullopt;
  return handOver;
}
