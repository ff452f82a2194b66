#include "gamehost/launcher_link.h"

#include <atomic>
#include <thread>

#include "gamehost/frame_watcher.h"
#include "platform/packet_link.h"
#include "platform/process.h"
#include "platform/window/ui_thread.h"

namespace {

std::atomic<int> g_link = -1;

// The next message; nothing once the link has ended or carried something else.
std::optional<ToGameHost> NextMessage(int link) {
  std::string packet;
  const platform::PacketReceived received = platform::ReceivePacket(link, packet);
  if (received == platform::PacketReceived::kEnded) return std::nullopt;
  std::optional<ToGameHost> message;
  if (received == platform::PacketReceived::kPacket) message = ReadToGameHost(packet);
  if (!message) {
    platform::DebugTrace("The launcher's link carried " + DescribePacket(packet) + ", no message; the link ends.");
  }
  return message;
}

void ReadLinkThread(int link, const std::function<void(const ToGameHost&)>& take,
                    const std::function<void()>& closeGame, const std::function<void()>& endAtOnce) {
  while (const std::optional<ToGameHost> message = NextMessage(link)) {
    platform::QueueOnUiThread([take, message = *message] { take(message); });
  }
  g_link = -1;
  CloseGameThenEnd(closeGame, endAtOnce);
}

}  // namespace

bool WaitForTheLaunchersWordToBegin(int link) {
  const std::optional<ToGameHost> first = NextMessage(link);
  return first && std::holds_alternative<game_link::Begin>(*first);
}

void ReadLauncherLink(int link, std::function<void(const ToGameHost&)> take, std::function<void()> closeGame,
                      std::function<void()> endAtOnce) {
  g_link = link;
  std::thread(ReadLinkThread, link, std::move(take), std::move(closeGame), std::move(endAtOnce)).detach();
}

void SendToLauncher(const ToLauncher& message) { platform::SendPacket(g_link, WriteMessage(message)); }
