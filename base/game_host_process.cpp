/*
 * Runs the game host as a child process and talks to it over a packet link. Calls from the
 * launcher are remembered as state and sent at once; StartProcess sends that state again to every
 * new host, which is how a replacement catches up. Packets coming back wake LinkReadable in the
 * GLib main loop, and Take passes them to the callbacks or to the threads waiting for a cache
 * answer. When the link ends, OnEnded decides between a replacement and giving up. The link and
 * the waiting cache callers sit in a shared block under a mutex, because cache clearing runs on
 * other threads and may outlive the object.
 */
#include "base/game_host_process.h"

#include <deque>
#include <future>
#include <glib-unix.h>
#include <mutex>
#include <thread>
#include <unistd.h>

#include "platform/packet_link.h"
#include "platform/window/embedding.h"

namespace {

// A game host that ends again this soon after it was started in place of another is given up.
constexpr auto kRestartWindow = std::chrono::minutes(1);
// How long the launcher waits for the game host to take in its close, and to empty its caches.
constexpr int kCloseAnswerMs = 5000;
constexpr auto kCachesAnswer = std::chrono::seconds(10);
// Lets the game host end before the launcher goes on.
constexpr auto kCloseGrace = std::chrono::milliseconds(50);

}  // namespace

struct GameHostProcess::Shared {
  std::mutex mutex;
  int link = -1;  // -1 while there is no game host
  // The callers waiting for CachesCleared, the oldest first: the game host answers in order.
  std::deque<std::promise<bool>> cacheAnswers;

  // Each answer goes to the oldest waiting caller. A caller that has timed out leaves its promise
  // in the queue on purpose: its late answer then uses up that promise and does not reach the next
  // caller.
  void AnswerCaches(bool cleared) {
    std::lock_guard lock(mutex);
    if (cacheAnswers.empty()) return;
    cacheAnswers.front().set_value(cleared);
    cacheAnswers.pop_front();
  }

  // Closes under the mutex, so that no other thread sends on a descriptor already closed or
  // reused. Callers still waiting get false at once and need not sit out their time limit. A
  // second call finds nothing left to do.
  void Disconnect() {
    std::lock_guard lock(mutex);
    if (link >= 0) close(link);
    link = -1;
    for (std::promise<bool>& answer : cacheAnswers) answer.set_value(false);
    cacheAnswers.clear();
  }
};

GameHostProcess::GameHostProcess() : shared_(std::make_shared<Shared>()) {}

GameHostProcess::~GameHostProcess() { Forget(); }

bool GameHostProcess::Start() {
  if (process_ != 0) return true;
  if (StartProcess()) return true;
  platform::DebugTrace("The game host could not be started.");
  return false;
}

bool GameHostProcess::StartProcess() {
  // It runs the launcher's own image, also after the file at its path was replaced.
  const std::string commandLine = "\"" + platform::OwnExecutablePath() + "\" " + std::string(kStandbySwitch);
  const platform::ChildWithLink child = platform::StartProcessWithLink(platform::kRunningImagePath, commandLine);
  if (child.process == 0) return false;
  // Set before the messages below, since Send drops everything while process_ is 0.
  process_ = child.process;
  startedAt_ = std::chrono::steady_clock::now();
  {
    std::lock_guard lock(shared_->mutex);
    shared_->link = child.link;
  }
  // The watch holds a bare pointer to this object, so Forget has to remove it before the object
  // goes.
  watch_ = g_unix_fd_add(child.link, static_cast<GIOCondition>(G_IO_IN | G_IO_HUP | G_IO_ERR), LinkReadable, this);
  // What the last one had, in the order it had it.
  if (begun_) Send(game_link::Begin{});
  if (loginAddress_) Send(game_link::ShowLogin{*loginAddress_});
  if (gameAddress_) Send(game_link::LoadGame{*gameAddress_});
  if (mainWindow_ != 0) Send(game_link::ShowGame{mainWindow_});
  return true;
}

void GameHostProcess::Begin() {
  if (begun_) return;
  begun_ = true;
  Send(game_link::Begin{});
}

void GameHostProcess::ShowLogin(const std::string& address, LoginEvents events) {
  if (loginShown_) return;
  loginShown_ = true;
  loginAddress_ = address;
  loginEvents_ = std::move(events);
  Send(game_link::ShowLogin{address});
}

// Dropping the address keeps a replacement host from showing the login page again. loginShown_
// stays true, so a later ShowLogin does nothing, and a navigation question still under way is
// answered with false, as no callback is left.
void GameHostProcess::EndLogin() {
  if (!loginAddress_) return;
  loginAddress_.reset();
  loginEvents_ = {};
  Send(game_link::EndLogin{});
}

// The test for 0 comes first so that no window qualifies while there is no host.
bool GameHostProcess::IsItsPlug(platform::WindowHandle window) const {
  return process_ != 0 && platform::IsEmbeddablePlug(window) && platform::WindowOwnerProcess(window) == process_;
}

void GameHostProcess::LoadGame(const std::string& address) {
  if (gameAddress_) return;
  gameAddress_ = address;
  if (process_ == 0) Start();
  Send(game_link::LoadGame{address});
}

void GameHostProcess::ShowGame(platform::WindowHandle mainWindow, GameEvents events) {
  mainWindow_ = mainWindow;
  events_ = std::move(events);
  if (process_ == 0) {
    Start();
    // StartProcess has already sent ShowGame from mainWindow_, so sending it here too would double
    // it.
    return;
  }
  Send(game_link::ShowGame{mainWindow});
}

void GameHostProcess::Restart() {
  if (process_ != 0 || closing_) return;
  // The new host counts as a first one again: if it ends by itself, however soon, it is replaced
  // once more before the object gives up.
  startedAgain_ = false;
  Start();
}

void GameHostProcess::Reload() { Send(game_link::Reload{}); }

void GameHostProcess::Fit(bool fillWindow) { Send(game_link::Fit{fillWindow}); }

void GameHostProcess::Close() {
  // Set before anything else, and never reset, so that neither OnEnded nor Restart starts another
  // host from here on.
  closing_ = true;
  if (process_ == 0) return;
  Send(game_link::Close{});
  // One deadline covers the whole wait, not each packet: if a packet arrives after 1200 ms, the
  // next one has 3800 ms left.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCloseAnswerMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    std::string packet;
    bool timedOut = false;
    // Reads the link directly, as the main loop does not run during this wait. The mutex is not
    // needed to read the descriptor, since only this thread changes it. Cache answers are still
    // passed on; other messages before Closing are dropped.
    if (platform::ReceivePacketWithin(shared_->link, static_cast<int>(left.count()), packet, timedOut) !=
        platform::PacketReceived::kPacket) {
      break;
    }
    const std::optional<ToLauncher> message = ReadToLauncher(packet);
    if (!message || std::holds_alternative<game_link::Closing>(*message)) break;
    if (const auto* caches = std::get_if<game_link::CachesCleared>(&*message)) shared_->AnswerCaches(caches->cleared);
  }
  std::this_thread::sleep_for(kCloseGrace);
  Forget();
}

std::function<bool()> GameHostProcess::CacheClearer() const {
  // Captures the shared block and not the object, so the function can be called after the object
  // is gone.
  return [shared = shared_] {
    std::future<bool> answer;
    {
      // Sending and queueing happen under one lock: the queue keeps the order of the requests, and
      // an answer cannot be handled before its promise is there.
      std::lock_guard lock(shared->mutex);
      if (!platform::SendPacket(shared->link, WriteMessage(game_link::ClearCaches{}))) return false;
      shared->cacheAnswers.emplace_back();
      answer = shared->cacheAnswers.back().get_future();
    }
    // Waits with the mutex released, because AnswerCaches needs it to deliver the answer. That
    // happens on the user-interface thread, whose loop must go on running meanwhile.
    return answer.wait_for(kCachesAnswer) == std::future_status::ready && answer.get();
  };
}

void GameHostProcess::Send(const ToGameHost& message) {
  if (process_ == 0) return;
  // A game host that has ended is noticed by the link's watch.
  std::lock_guard lock(shared_->mutex);
  platform::SendPacket(shared_->link, WriteMessage(message));
}

gboolean GameHostProcess::LinkReadable(gint, GIOCondition, gpointer data) {
  auto* self = static_cast<GameHostProcess*>(data);
  std::string packet;
  bool timedOut = false;
  // A wait of 0 keeps the main loop from blocking. One packet is taken per call; GLib calls again
  // while more is readable.
  const platform::PacketReceived received = platform::ReceivePacketWithin(self->shared_->link, 0, packet, timedOut);
  if (received == platform::PacketReceived::kPacket) {
    if (const std::optional<ToLauncher> message = ReadToLauncher(packet)) {
      self->Take(*message);
      return G_SOURCE_CONTINUE;
    }
  }
  if (timedOut) return G_SOURCE_CONTINUE;
  if (received != platform::PacketReceived::kEnded) {
    platform::DebugTrace("The game host's link carried " + DescribePacket(packet) + ", no message; the link ends.");
  }
  // Cleared before OnEnded: returning G_SOURCE_REMOVE already removes this source, so Forget must
  // not, and OnEnded may store the watch of a new host here, which a later reset would lose.
  self->watch_ = 0;
  self->OnEnded();
  return G_SOURCE_REMOVE;
}

void GameHostProcess::Take(const ToLauncher& message) {
  if (const auto* asked = std::get_if<game_link::NavigationAsked>(&message)) {
    // The page waits for the answer.
    const bool proceed = loginEvents_.navigation && loginEvents_.navigation(asked->address);
    Send(game_link::NavigationAnswer{asked->serial, proceed});
  } else if (const auto* loginShown = std::get_if<game_link::LoginWindowShown>(&message)) {
    if (loginEvents_.windowShown) loginEvents_.windowShown(loginShown->window);
  } else if (const auto* loaded = std::get_if<game_link::LoginDocumentLoaded>(&message)) {
    if (loginEvents_.documentLoaded) loginEvents_.documentLoaded(loaded->address);
  } else if (const auto* shown = std::get_if<game_link::GameWindowShown>(&message)) {
    if (events_.windowShown) events_.windowShown(shown->window);
  } else if (const auto* fullScreen = std::get_if<game_link::PageFullScreen>(&message)) {
    if (events_.pageFullScreen) events_.pageFullScreen(fullScreen->entered);
  } else if (const auto* caches = std::get_if<game_link::CachesCleared>(&message)) {
    shared_->AnswerCaches(caches->cleared);
  }
}

// The first end is followed by a replacement however early it comes. Once a replacement runs, its
// own age counts: if it ends after 40 seconds the object gives up, after 90 seconds it is replaced
// in turn.
void GameHostProcess::OnEnded() {
  Forget();
  if (closing_) return;
  const bool soonAgain = startedAgain_ && std::chrono::steady_clock::now() - startedAt_ < kRestartWindow;
  if (soonAgain) {
    platform::DebugTrace("The game host ended again within a minute of its start; no game host starts by itself.");
    if (events_.ended) events_.ended();
    return;
  }
  platform::DebugTrace("The game host ended; a new one starts in its place.");
  startedAgain_ = true;
  if (!StartProcess()) {
    platform::DebugTrace("The game host could not be started.");
    if (events_.ended) events_.ended();
  }
}

// The watch goes before the descriptor is closed, so GLib never polls a closed one. The remembered
// addresses, window and callbacks stay, for StartProcess to hand to the next host.
void GameHostProcess::Forget() {
  if (watch_ != 0) g_source_remove(watch_);
  watch_ = 0;
  shared_->Disconnect();
  // The process is reaped by whoever started it (platform::StartProcess).
  process_ = 0;
}
