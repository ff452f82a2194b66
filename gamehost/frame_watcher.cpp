#include "gamehost/frame_watcher.h"

#include <chrono>
#include <thread>

#include "platform/process.h"
#include "platform/web_session.h"
#include "platform/window/window_existence.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(1000);
// The close ends the web session, which may take its whole bound; a second more for the rest.
constexpr auto kCloseGrace = platform::kWebSessionEndBound + std::chrono::milliseconds(1000);

void WatchFrameThread(platform::WindowHandle frameWindow, platform::WindowHandle gameWindow) {
  {
    platform::WindowExistence existence;
    while (existence.Exists(frameWindow)) std::this_thread::sleep_for(kWatchPeriod);
  }
  platform::PostMessage(gameWindow, platform::WM_CLOSE, 0, 0);
  std::this_thread::sleep_for(kCloseGrace);
  platform::ExitProcessNow();
}

}  // namespace

void StartFrameWatcher(platform::WindowHandle frameWindow, platform::WindowHandle gameWindow) {
  std::thread(WatchFrameThread, frameWindow, gameWindow).detach();
}
