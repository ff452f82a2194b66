#include "mainwindow/game_launch.h"

#include <atomic>
#include <thread>

#include "mainwindow/game_host_standby.h"
#include "platform/process.h"
#include "platform/window/embedding.h"

namespace {

// Written by the launch thread right after the start (or on the user-interface thread when the
// standby takes the game), read on the user-interface thread when the game window announces
// itself (after the host has brought up its browser).
std::atomic<platform::ProcessId> g_gameHostProcess = 0;

void GameLaunchThread(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const platform::ProcessId host = StartGameHostWithGame(frameWindow, gameUrl);
  if (host == 0) {
    platform::DebugTrace("The game host could not be started.");
    return;
  }
  g_gameHostProcess = host;
}

}  // namespace

void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl) {
  std::thread(GameLaunchThread, frameWindow, std::move(gameUrl)).detach();
}

void LaunchGame(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const auto startAnew = [frameWindow, gameUrl] { StartGameLaunchThread(frameWindow, gameUrl); };
  if (const platform::ProcessId standby = HandGameToStandby(frameWindow, startAnew)) {
    g_gameHostProcess = standby;
  } else {
    startAnew();
  }
}

bool IsOwnGameHostWindow(platform::WindowHandle window) {
  const platform::ProcessId host = g_gameHostProcess;
  // Its process alone is not enough: the game host has other windows, which must not be embedded.
  return host != 0 && platform::IsEmbeddablePlug(window) && platform::WindowOwnerProcess(window) == host;
}
