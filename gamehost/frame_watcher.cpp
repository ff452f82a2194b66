/*
 * Polls for a window on a detached thread; once it is gone, queues the close for the
 * user-interface thread, waits a fixed grace and ends the process. The second half stands alone,
 * so another watch can use it.
 */
#include "gamehost/frame_watcher.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/engine/web_session.h"
#include "platform/window/ui_thread.h"
#include "platform/window/window_existence.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(1000);
// The close ends the web session, which may take its whole bound; a second more for the rest.
constexpr auto kCloseGrace = platform::kWebSessionEndBound + std::chrono::milliseconds(1000);

void WatchFrameThread(platform::WindowHandle frameWindow, const std::function<void()>& closeGame,
                      const std::function<void()>& endAtOnce) {
  {
    // The block ends the existence check's object before the grace begins.
    platform::WindowExistence existence;
    while (existence.Exists(frameWindow)) std::this_thread::sleep_for(kWatchPeriod);
  }
  CloseGameThenEnd(closeGame, endAtOnce);
}

}  // namespace

void CloseGameThenEnd(const std::function<void()>& closeGame, const std::function<void()>& endAtOnce) {
  platform::QueueOnUiThread(closeGame);
  // Nothing reports back that the close has finished, so the wait takes its full length unless the
  // process ends first.
  std::this_thread::sleep_for(kCloseGrace);
  endAtOnce();
  std::abort();  // endAtOnce does not return
}

void StartFrameWatcher(platform::WindowHandle frameWindow, std::function<void()> closeGame,
                       std::function<void()> endAtOnce) {
  // The thread keeps its own copies of the arguments, so the references WatchFrameThread takes
  // outlive this call.
  std::thread(WatchFrameThread, frameWindow, std::move(closeGame), std::move(endAtOnce)).detach();
}
