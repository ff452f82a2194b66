#include "base/game_link.h"

#include <cstdint>

namespace {

using namespace game_link;

// The type bytes: the launcher's messages from 'A', the game host's from 'a'. Never reused.
constexpr char kBegin = 'A';
constexpr char kLoadGame = 'B';
constexpr char kShowGame = 'C';
constexpr char kReload = 'D';
constexpr char kFit = 'E';
constexpr char kClearCaches = 'F';
constexpr char kClose = 'G';
constexpr char kGameWindowShown = 'a';
constexpr char kPageFullScreen = 'b';
constexpr char kCachesCleared = 'c';
constexpr char kClosing = 'd';

// A packet of that type, its fields still to follow.
std::string Packet(char type) { return std::string(1, type); }

constexpr std::size_t kWindowBytes = 4;

std::string Flag(bool value) { return std::string(1, value ? '\1' : '\0'); }

std::string Window(platform::WindowHandle window) {
  std::string bytes;
  const auto value = static_cast<std::uint32_t>(window);
  for (std::size_t i = 0; i < kWindowBytes; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

std::optional<bool> ReadFlag(std::string_view fields) {
  if (fields.size() != 1 || (fields[0] != '\0' && fields[0] != '\1')) return std::nullopt;
  return fields[0] == '\1';
}

std::optional<platform::WindowHandle> ReadWindow(std::string_view fields) {
  if (fields.size() != kWindowBytes) return std::nullopt;
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < kWindowBytes; ++i) value |= std::uint32_t{static_cast<unsigned char>(fields[i])} << (8 * i);
  if (value == 0) return std::nullopt;
  return platform::WindowHandle{value};
}

template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace

std::string WriteMessage(const ToGameHost& message) {
  return std::visit(
      Overloaded{
          [](const Begin&) { return Packet(kBegin); },
          [](const LoadGame& m) { return Packet(kLoadGame) + m.address; },
          [](const ShowGame& m) { return Packet(kShowGame) + Window(m.mainWindow); },
          [](const Reload&) { return Packet(kReload); },
          [](const Fit& m) { return Packet(kFit) + Flag(m.fillWindow); },
          [](const ClearCaches&) { return Packet(kClearCaches); },
          [](const Close&) { return Packet(kClose); },
      },
      message);
}

std::string WriteMessage(const ToLauncher& message) {
  return std::visit(Overloaded{
                        [](const GameWindowShown& m) { return Packet(kGameWindowShown) + Window(m.window); },
                        [](const PageFullScreen& m) { return Packet(kPageFullScreen) + Flag(m.entered); },
                        [](const CachesCleared& m) { return Packet(kCachesCleared) + Flag(m.cleared); },
                        [](const Closing&) { return Packet(kClosing); },
                    },
                    message);
}

std::optional<ToGameHost> ReadToGameHost(std::string_view packet) {
  if (packet.empty()) return std::nullopt;
  const std::string_view fields = packet.substr(1);
  switch (packet[0]) {
    case kBegin:
      if (fields.empty()) return Begin{};
      break;
    case kLoadGame:
      if (!fields.empty()) return LoadGame{std::string(fields)};
      break;
    case kShowGame:
      if (const auto window = ReadWindow(fields)) return ShowGame{*window};
      break;
    case kReload:
      if (fields.empty()) return Reload{};
      break;
    case kFit:
      if (const auto fill = ReadFlag(fields)) return Fit{*fill};
      break;
    case kClearCaches:
      if (fields.empty()) return ClearCaches{};
      break;
    case kClose:
      if (fields.empty()) return Close{};
      break;
  }
  return std::nullopt;
}

std::optional<ToLauncher> ReadToLauncher(std::string_view packet) {
  if (packet.empty()) return std::nullopt;
  const std::string_view fields = packet.substr(1);
  switch (packet[0]) {
    case kGameWindowShown:
      if (const auto window = ReadWindow(fields)) return GameWindowShown{*window};
      break;
    case kPageFullScreen:
      if (const auto entered = ReadFlag(fields)) return PageFullScreen{*entered};
      break;
    case kCachesCleared:
      if (const auto cleared = ReadFlag(fields)) return CachesCleared{*cleared};
      break;
    case kClosing:
      if (fields.empty()) return Closing{};
      break;
  }
  return std::nullopt;
}

std::string DescribePacket(std::string_view packet) {
  if (packet.empty()) return "an empty packet";
  const auto type = static_cast<unsigned char>(packet[0]);
  return "a packet of " + std::to_string(packet.size()) + " bytes, type " + std::to_string(type);
}
