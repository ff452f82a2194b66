#include "mainwindow/game_launch.h"

#include <cstdint>
#include <thread>

#include "platform/process.h"
#include "platform/text_rules.h"

namespace {

// The game host's command line is cut to 1023 characters, the length the game host and its
// callers have always agreed on.
constexpr std::size_t kMaxCommandLineCharacters = 1023;

void GameLaunchThread(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const std::string executable = platform::OwnExecutablePath();
  platform::StartProcess(executable, GameHostCommandLine(executable, frameWindow, gameUrl));
}

}  // namespace

std::string GameHostCommandLine(std::string_view executablePath, platform::WindowHandle frameWindow,
                                std::string_view gameUrl) {
  // The handle travels as a signed 32-bit number, as the game host reads it back.
  const auto frame = static_cast<std::int32_t>(frameWindow);
  std::string line = "\"" + std::string(executablePath) + "\" -frameWnd=" + std::to_string(frame) +
                     " -gameurl=" + std::string(gameUrl);
  return platform::CutToCharacters(line, kMaxCommandLineCharacters);
}

void StartGameLaunchThread(platform::WindowHandle frameWindow, std::string gameUrl) {
  std::thread(GameLaunchThread, frameWindow, std::move(gameUrl)).detach();
}
