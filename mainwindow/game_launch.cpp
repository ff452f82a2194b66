#include "mainwindow/game_launch.h"

#include <atomic>
#include <cstdint>
#include <thread>

#include "base/game_hand_over.h"
#include "mainwindow/game_host_standby.h"
#include "platform/process.h"
#include "platform/window/embedding.h"

namespace {

constexpr std::string_view kCookieOption = "-spCookie=";
constexpr std::string_view kUninstallTail = "-u";
constexpr std::string_view kEncodedHyphen = "%2D";

// Written by the launch thread right after the start (or on the user-interface thread when the
// standby takes the game), read on the user-interface thread when the game window announces
// itself (after the host has brought up its browser).
std::atomic<platform::ProcessId> g_gameHostProcess = 0;

void GameLaunchThread(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const platform::ProcessId host = platform::StartProcess(
      platform::kRunningImagePath, GameHostCommandLine(platform::OwnExecutablePath(), frameWindow, gameUrl));
  if (host == 0) {
    platform::DebugTrace("The game host could not be started.");
    return;
  }
  g_gameHostProcess = host;
}

}  // namespace

std::string GameHostAddress(std::string_view gameUrl) {
  std::string address;
  for (std::size_t at = 0; at < gameUrl.size();) {
    if (gameUrl.substr(at).starts_with(kCookieOption)) {
      address += kEncodedHyphen;
      address += kCookieOption.substr(1);
      at += kCookieOption.size();
    } else {
      address += gameUrl[at++];
    }
  }
  for (const std::string_view tail : {kUninstallTail, kStandbySwitch}) {
    if (address.ends_with(tail)) address.replace(address.size() - tail.size(), 1, kEncodedHyphen);
  }
  return address;
}

std::string GameHostCommandLine(std::string_view executablePath, platform::WindowHandle frameWindow,
                                std::string_view gameUrl) {
  // The handle travels as a signed 32-bit number, as the game host reads it back.
  const auto frame = static_cast<std::int32_t>(frameWindow);
  return "\"" + std::string(executablePath) + "\" -frameWnd=" + std::to_string(frame) +
         " -gameurl=" + GameHostAddress(gameUrl);
}

void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl) {
  std::thread(GameLaunchThread, frameWindow, std::move(gameUrl)).detach();
}

void LaunchGame(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const auto startByCommandLine = [frameWindow, gameUrl] { StartGameLaunchThread(frameWindow, gameUrl); };
  if (const platform::ProcessId standby = HandGameToStandby(frameWindow, startByCommandLine)) {
    g_gameHostProcess = standby;
  } else {
    startByCommandLine();
  }
}

bool IsOwnGameHostWindow(platform::WindowHandle window) {
  const platform::ProcessId host = g_gameHostProcess;
  // Its process alone is not enough: the game host has other windows, which must not be embedded.
  return host != 0 && platform::IsEmbeddablePlug(window) && platform::WindowOwnerProcess(window) == host;
}
