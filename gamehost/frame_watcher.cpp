/*
 * Runs two kinds of background watch that decide when this process must end. One polls a window
 * until it is gone, queues an orderly close and then ends the process after a fixed wait; the
 * other reads two records in order from a channel and passes each to the user-interface thread.
 */
#include "gamehost/frame_watcher.h"

#include <chrono>
#include <thread>

#include "platform/child_channel.h"
#include "platform/web_session.h"
#include "platform/window/ui_thread.h"
#include "platform/window/window_existence.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(1000);
// The close ends the web session, which may take its whole bound; a second more for the rest.
constexpr auto kCloseGrace = platform::kWebSessionEndBound + std::chrono::milliseconds(1000);

void WatchFrameThread(platform::WindowHandle frameWindow, const std::function<void()>& closeGame,
                      const std::function<void()>& endAtOnce) {
  {
    platform::WindowExistence existence;
    while (existence.Exists(frameWindow)) std::this_thread::sleep_for(kWatchPeriod);
  }
  // Only queued, so a blocked user-interface thread may never run it; the timed wait below does
  // not depend on it.
  platform::QueueOnUiThread(closeGame);
  std::this_thread::sleep_for(kCloseGrace);
  endAtOnce();
}

void WatchChannelThread(int channel, const StandbyHandOver& take, const std::function<void()>& endAtOnce) {
  std::string gameUrl;
  if (!platform::ReceiveOnChannel(channel, kGameHandOverEnd, gameUrl)) return endAtOnce();
  // Captured by copy, since this thread may have finished, and its locals with it, before the
  // queued call runs.
  platform::QueueOnUiThread([take, gameUrl] { take.gameAddress(gameUrl); });
  std::string record;
  std::optional<std::int32_t> frameWindow;
  if (platform::ReceiveOnChannel(channel, kGameHandOverEnd, record)) frameWindow = ParseFrameWindowRecord(record);
  // Covers both a channel that ended and a record that did not parse.
  if (!frameWindow) return endAtOnce();
  platform::QueueOnUiThread([take, frame = *frameWindow] { take.frameWindow(frame); });
}

}  // namespace

void WatchLauncherChannel(int channel, StandbyHandOver take, std::function<void()> endAtOnce) {
  // Nobody joins the detached thread, so it holds its own copies of the arguments.
  std::thread(WatchChannelThread, channel, std::move(take), std::move(endAtOnce)).detach();
}

void StartFrameWatcher(platform::WindowHandle frameWindow, std::function<void()> closeGame,
                       std::function<void()> endAtOnce) {
  std::thread(WatchFrameThread, frameWindow, std::move(closeGame), std::move(endAtOnce)).detach();
}
