#include "base/game_hand_over.h"

#include "platform/text_rules.h"

std::string FormatGameAddressRecord(std::string_view gameUrl) {
  std::string record(gameUrl);
  record += kGameHandOverEnd;
  return record;
}

std::string FormatFrameWindowRecord(platform::WindowHandle frameWindow) {
  // The handle travels as a signed 32-bit number, as on the game host's command line.
  std::string record = std::to_string(static_cast<std::int32_t>(frameWindow));
  record += kGameHandOverEnd;
  return record;
}

std::optional<std::int32_t> ParseFrameWindowRecord(std::string_view record) {
  const std::int32_t frameWindow = platform::ParseLeadingInt32(record);
  if (frameWindow == 0 || std::to_string(frameWindow) != record) return std::nullopt;
  return frameWindow;
}
