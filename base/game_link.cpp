/*
 * Turns the typed messages between launcher and game host into byte packets and back. WriteMessage
 * puts a type byte before the fields; ReadToGameHost and ReadToLauncher pick the case by that byte
 * and accept the packet only if the fields have exactly the expected shape. Small helpers encode
 * and check flags, numbers and windows, so both directions share one format. Addresses carry no
 * length, so the link has to keep packet boundaries: whatever follows the fixed fields is the
 * address.
 */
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
// The two directions share no letter, so a packet given to the wrong reader matches no case and is
// refused.
constexpr char kGameWindowShown = 'a';
constexpr char kPageFullScreen = 'b';
constexpr char kCachesCleared = 'c';
constexpr char kClosing = 'd';
constexpr char kShowLogin = 'H';
constexpr char kNavigationAnswer = 'I';
constexpr char kEndLogin = 'J';
constexpr char kLoginWindowShown = 'e';
constexpr char kNavigationAsked = 'f';
constexpr char kLoginDocumentLoaded = 'g';

// A packet of that type, its fields still to follow.
std::string Packet(char type) { return std::string(1, type); }

constexpr std::size_t kNumberBytes = 4;

// Built by count and not from a literal, so that the zero byte is really part of the string.
std::string Flag(bool value) { return std::string(1, value ? '\1' : '\0'); }

// Lowest byte first, whatever the machine's own order: 300 is 0x12C and becomes the bytes 2C 01 00
// 00.
std::string Number(std::uint32_t value) {
  std::string bytes;
  for (std::size_t i = 0; i < kNumberBytes; ++i) bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
  return bytes;
}

// Only the low 32 bits of the handle travel.
std::string Window(platform::WindowHandle window) { return Number(static_cast<std::uint32_t>(window)); }

// Refuses bytes other than 0 and 1 instead of reading them as true, and any extra byte after the
// flag.
std::optional<bool> ReadFlag(std::string_view fields) {
  if (fields.size() != 1 || (fields[0] != '\0' && fields[0] != '\1')) return std::nullopt;
  return fields[0] == '\1';
}

// The number at the start of `fields`, which must be at least that long.
std::uint32_t NumberAt(std::string_view fields) {
  std::uint32_t value = 0;
  // The cast to unsigned char matters where char is signed: a byte FF would otherwise widen to a
  // negative value and spoil the higher bytes.
  for (std::size_t i = 0; i < kNumberBytes; ++i) value |= std::uint32_t{static_cast<unsigned char>(fields[i])} << (8 * i);
  return value;
}

std::optional<platform::WindowHandle> ReadWindow(std::string_view fields) {
  // The length is tested first, as NumberAt reads four bytes unchecked. A window of 0 stands for
  // none, so a message naming it is refused.
  if (fields.size() != kNumberBytes || NumberAt(fields) == 0) return std::nullopt;
  return platform::WindowHandle{NumberAt(fields)};
}

// A serial, then a flag.
std::optional<NavigationAnswer> ReadNavigationAnswer(std::string_view fields) {
  // Exactly five bytes; the flag is checked by ReadFlag on the last of them.
  if (fields.size() != kNumberBytes + 1) return std::nullopt;
  const std::optional<bool> proceed = ReadFlag(fields.substr(kNumberBytes));
  if (!proceed) return std::nullopt;
  return NavigationAnswer{NumberAt(fields), *proceed};
}

// A serial, then an address.
std::optional<NavigationAsked> ReadNavigationAsked(std::string_view fields) {
  // At least one byte must follow the serial, so an empty address is refused: four bytes fail,
  // five are the shortest that pass.
  if (fields.size() <= kNumberBytes) return std::nullopt;
  return NavigationAsked{NumberAt(fields), std::string(fields.substr(kNumberBytes))};
}

// Joins several lambdas into one object whose call operator is chosen by the argument's type. With
// std::visit, a message type left without a handler does not compile, so a new message cannot be
// forgotten in WriteMessage. The readers below have no such check: a type without a case there is
// simply refused.
template <class... Handlers>
struct Overloaded : Handlers... {
  using Handlers::operator()...;
};

}  // namespace

std::string WriteMessage(const ToGameHost& message) {
  return std::visit(
      Overloaded{
          [](const Begin&) { return Packet(kBegin); },
          [](const ShowLogin& m) { return Packet(kShowLogin) + m.address; },
          [](const NavigationAnswer& m) { return Packet(kNavigationAnswer) + Number(m.serial) + Flag(m.proceed); },
          [](const EndLogin&) { return Packet(kEndLogin); },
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
                        [](const LoginWindowShown& m) { return Packet(kLoginWindowShown) + Window(m.window); },
                        [](const NavigationAsked& m) {
                          return Packet(kNavigationAsked) + Number(m.serial) + m.address;
                        },
                        [](const LoginDocumentLoaded& m) { return Packet(kLoginDocumentLoaded) + m.address; },
                        [](const GameWindowShown& m) { return Packet(kGameWindowShown) + Window(m.window); },
                        [](const PageFullScreen& m) { return Packet(kPageFullScreen) + Flag(m.entered); },
                        [](const CachesCleared& m) { return Packet(kCachesCleared) + Flag(m.cleared); },
                        [](const Closing&) { return Packet(kClosing); },
                    },
                    message);
}

// Each case returns only when its fields fit; a wrong shape breaks out of the switch and ends,
// like an unknown type byte, in nullopt. Messages without fields must be exactly one byte long, so
// trailing bytes are refused too.
std::optional<ToGameHost> ReadToGameHost(std::string_view packet) {
  if (packet.empty()) return std::nullopt;
  const std::string_view fields = packet.substr(1);
  switch (packet[0]) {
    case kBegin:
      if (fields.empty()) return Begin{};
      break;
    case kShowLogin:
      if (!fields.empty()) return ShowLogin{std::string(fields)};
      break;
    case kNavigationAnswer:
      if (const auto answer = ReadNavigationAnswer(fields)) return *answer;
      break;
    case kEndLogin:
      if (fields.empty()) return EndLogin{};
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
    case kLoginWindowShown:
      if (const auto window = ReadWindow(fields)) return LoginWindowShown{*window};
      break;
    case kNavigationAsked:
      if (const auto asked = ReadNavigationAsked(fields)) return *asked;
      break;
    case kLoginDocumentLoaded:
      // The one address that may be empty, so there is no test here: a lone type byte is a valid
      // message.
      return LoginDocumentLoaded{std::string(fields)};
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

// Gives only length and type, never the content, so no address gets into the trace. The length
// includes the type byte: a LoadGame packet with a 20-byte address reads "a packet of 21 bytes,
// type 66".
std::string DescribePacket(std::string_view packet) {
  if (packet.empty()) return "an empty packet";
  // Through unsigned char, so that a byte above 127 shows as 128 to 255 and not as a negative
  // number.
  const auto type = static_cast<unsigned char>(packet[0]);
  return "a packet of " + std::to_string(packet.size()) + " bytes, type " + std::to_string(type);
}
