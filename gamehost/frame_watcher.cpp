#include "gamehost/frame_watcher.h"

#include <chrono>
#include <thread>

#include "platform/child_channel.h"
#include "platform/process.h"
#include "platform/web_session.h"
#include "platform/window/ui_thread.h"
#include "platform/window/window_existence.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(1000);
// The close ends the web session, which may take its whole bound; a second more for the rest.
constexpr auto kCloseGrace = platform::kWebSessionEndBound + std::chrono::milliseconds(1000);

void WatchFrameThread(platform::WindowHandle frameWindow, const std::function<void()>& closeGame) {
  {
    platform::WindowExistence existence;
    while (existence.Exists(frameWindow)) std::this_thread::sleep_for(kWatchPeriod);
  }
  platform::QueueOnUiThread(closeGame);
  std::this_thread::sleep_for(kCloseGrace);
  platform::ExitProcessNow();
}

void WatchChannelThread(int channel, const std::function<void(const GameHandOver&)>& take) {
  std::string record;
  std::optional<GameHandOver> handOver;
  if (platform::ReceiveOnChannel(channel, kGameHandOverEnd, record)) handOver = ParseGameHandOver(record);
  if (!handOver) platform::ExitProcessNow();
  platform::QueueOnUiThread([take, handOver = *handOver] { take(handOver); });
}

}  // namespace

void WatchLauncherChannel(int channel, std::function<void(const GameHandOver&)> take) {
  std::thread(WatchChannelThread, channel, std::move(take)).detach();
}

void StartFrameWatcher(platform::WindowHandle frameWindow, std::function<void()> closeGame) {
  std::thread(WatchFrameThread, frameWindow, std::move(closeGame)).detach();
}
