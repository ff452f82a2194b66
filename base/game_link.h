#pragma once
// What the launcher and its game host say to each other: one typed message per thing said, each a
// packet on the link between the two processes (platform/packet_link.h), and each read by one
// function here that checks its shape. A packet that is no such message is refused whole: the
// reader then ends the link (a trace line says so), for the other side no longer speaks this
// program's language.
//
//   SendToGameHost(link, game_link::LoadGame{address});
//   std::optional<ToGameHost> message = ReadToGameHost(packet);
//
// A packet is a type byte and the message's fields: a flag as one byte 0 or 1, a window or a
// serial as four bytes (little end first; a window is never 0), an address as the rest of the
// packet (never empty, but a finished document's: the program's own notice page has none).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/window/window_message.h"

namespace game_link {

// The launcher to its game host.
struct Begin {};  // bring up the toolkit and the engine now
struct ShowLogin {  // load the login page, exactly this address, in a window of its own to embed
  std::string address;
};
struct NavigationAnswer {  // the answer to NavigationAsked `serial`
  std::uint32_t serial = 0;
  bool proceed = false;
};
struct EndLogin {};  // the login has ended: the login page goes
struct LoadGame {  // start loading the game, exactly this address, while the main window is made
  std::string address;
};
struct ShowGame {  // show the game, once it loads, for the main window `mainWindow`
  platform::WindowHandle mainWindow = 0;
};
struct Reload {};  // load the game's start address again
struct Fit {       // the game window was given its place: all of the main window, or below the strip
  bool fillWindow = false;
};
struct ClearCaches {};  // empty the engine's caches (never cookies or saved data)
struct Close {};        // end the game host, writing out what the game saved

// The game host to the launcher.
struct LoginWindowShown {  // the login page's window to embed
  platform::WindowHandle window = 0;
};
struct NavigationAsked {  // the login page or one of its frames is about to go to `address`
  std::uint32_t serial = 0;
  std::string address;
};
struct LoginDocumentLoaded {  // a document of the login page has finished loading
  std::string address;
};
struct GameWindowShown {  // the game window to embed
  platform::WindowHandle window = 0;
};
struct PageFullScreen {  // the game page entered (true) or left its fullscreen
  bool entered = false;
};
struct CachesCleared {  // the answer to ClearCaches
  bool cleared = false;
};
struct Closing {};  // the answer to Close: the game host ends

}  // namespace game_link

using ToGameHost =
    std::variant<game_link::Begin, game_link::ShowLogin, game_link::NavigationAnswer, game_link::EndLogin,
                 game_link::LoadGame, game_link::ShowGame, game_link::Reload, game_link::Fit, game_link::ClearCaches,
                 game_link::Close>;
using ToLauncher = std::variant<game_link::LoginWindowShown, game_link::NavigationAsked, game_link::LoginDocumentLoaded,
                                game_link::GameWindowShown, game_link::PageFullScreen, game_link::CachesCleared,
                                game_link::Closing>;

std::string WriteMessage(const ToGameHost& message);
std::string WriteMessage(const ToLauncher& message);

// Nothing when the packet is not exactly one such message.
std::optional<ToGameHost> ReadToGameHost(std::string_view packet);
std::optional<ToLauncher> ReadToLauncher(std::string_view packet);

// The type byte of a packet, for the trace line of a refused one.
std::string DescribePacket(std::string_view packet);
