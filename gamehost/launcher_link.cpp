#include "gamehost/launcher_link.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <future>
#include <map>
#include <mutex>
#include <thread>

#include "gamehost/frame_watcher.h"
#include "platform/packet_link.h"
#include "platform/process.h"
#include "platform/window/ui_thread.h"

namespace {

constexpr auto kNavigationAnswerBound = std::chrono::seconds(5);

std::atomic<int> g_link = -1;

// The navigations asked about that wait for their answer, by serial.
struct WaitingNavigations {
  std::mutex mutex;
  std::uint32_t lastSerial = 0;
  std::map<std::uint32_t, std::promise<bool>> answers;

  void Answer(std::uint32_t serial, bool proceed) {
    std::lock_guard lock(mutex);
    const auto waiting = answers.find(serial);
    if (waiting == answers.end()) return;  // asked too long ago
    waiting->second.set_value(proceed);
    answers.erase(waiting);
  }
};

WaitingNavigations& Navigations() {
  static WaitingNavigations* navigations = new WaitingNavigations;
  return *navigations;
}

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
    if (const auto* answer = std::get_if<game_link::NavigationAnswer>(&*message)) {
      Navigations().Answer(answer->serial, answer->proceed);
      continue;
    }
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

bool AskToNavigate(const std::string& address) {
  WaitingNavigations& navigations = Navigations();
  std::future<bool> answer;
  std::uint32_t serial = 0;
  {
    std::lock_guard lock(navigations.mutex);
    serial = ++navigations.lastSerial;
    answer = navigations.answers[serial].get_future();
  }
  const bool asked = platform::SendPacket(g_link, WriteMessage(game_link::NavigationAsked{serial, address}));
  const bool answered = asked && answer.wait_for(kNavigationAnswerBound) == std::future_status::ready;
  if (answered) return answer.get();
  std::lock_guard lock(navigations.mutex);
  navigations.answers.erase(serial);
  return false;
}
