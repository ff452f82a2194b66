#include "gamehost/frame_watcher.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <xcb/xcb.h>

#include "platform/child_channel.h"
#include "platform/process.h"
#include "platform/web_session.h"
#include "platform/window/ui_thread.h"

namespace {

constexpr auto kWatchPeriod = std::chrono::milliseconds(1000);
// The close ends the web session, which may take its whole bound; a second more for the rest.
constexpr auto kCloseGrace = platform::kWebSessionEndBound + std::chrono::milliseconds(1000);

// xcb answers a request for a missing window with an error reply instead of Xlib's process-wide
// error handler, so this is safe beside GTK's own X connection.
bool WindowExistsOn(xcb_connection_t* connection, platform::WindowHandle window) {
  if (xcb_connection_has_error(connection) != 0) return false;
  xcb_generic_error_t* error = nullptr;
  xcb_get_window_attributes_reply_t* reply = xcb_get_window_attributes_reply(
      connection, xcb_get_window_attributes(connection, static_cast<xcb_window_t>(window)), &error);
  std::free(error);
  const bool exists = reply != nullptr;
  std::free(reply);
  return exists;
}

void WatchFrameThread(platform::WindowHandle frameWindow, platform::WindowHandle gameWindow) {
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  while (WindowExistsOn(connection, frameWindow)) std::this_thread::sleep_for(kWatchPeriod);
  xcb_disconnect(connection);
  platform::PostMessage(gameWindow, platform::WM_CLOSE, 0, 0);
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

void StartFrameWatcher(platform::WindowHandle frameWindow, platform::WindowHandle gameWindow) {
  std::thread(WatchFrameThread, frameWindow, gameWindow).detach();
}
