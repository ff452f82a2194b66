// Window messages by handle, from any thread, between processes over X11: each reaches only the
// handler its window accepted it with.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gdk/gdkx.h>
#include <initializer_list>
#include <string>
#include <thread>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/process.h"
#include "platform/window/dialog.h"
#include "tests/support/channel_flood.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/window_facts.h"

using gui_test::PumpUntil;
using platform::PostMessage;
using platform::SendMessage;
using platform::WM_USER;

namespace {

constexpr unsigned kAdd = WM_USER + 1;    // answers wParam + lParam
constexpr unsigned kHello = WM_USER + 2;  // wParam: the sender's window
constexpr unsigned kEcho = WM_USER + 3;   // answers wParam
constexpr unsigned kCommand = 0x0111;     // what other programs send as their commands

struct Received {
  unsigned message;
  long wParam;
  long lParam;
  bool operator==(const Received&) const = default;
};

class Recorder : public platform::Dialog {
 public:
  std::vector<Received> received;
  int closes = 0;
  std::thread::id handlerThread;
  std::function<long(const Received&)> answer = [](const Received& m) { return m.wParam + m.lParam; };

  // Takes these messages, each recorded and answered by `answer`; WM_CLOSE asks the window to close.
  void Accept(std::initializer_list<unsigned> messages) {
    for (const unsigned message : messages) {
      if (message == platform::WM_CLOSE) {
        AcceptFromOtherProcesses(message, [this](long, long) {
          AskToClose();
          return 0L;
        });
        continue;
      }
      AcceptFromOtherProcesses(message, [this, message](long wParam, long lParam) {
        handlerThread = std::this_thread::get_id();
        // A copy: the handler may send, and the answer to that may record more messages.
        const Received current{message, wParam, lParam};
        received.push_back(current);
        return answer(current);
      });
    }
  }

 protected:
  void OnCloseAsked() override { ++closes; }
};

TEST(WindowMessages, ASendFromAWorkerRunsOnTheUserInterfaceThread) {
  gui_test::StartGui();
  Recorder window;
  window.Accept({kAdd});
  ASSERT_TRUE(window.Create());
  std::atomic<long> answer = -1;
  std::thread worker([&] { answer = SendMessage(window.handle(), kAdd, 40, 2); });
  ASSERT_TRUE(PumpUntil([&] { return answer != -1; }));
  worker.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(window.handlerThread, std::this_thread::get_id());
  EXPECT_EQ(SendMessage(window.handle(), kAdd, -5, 2), -3);  // from this thread too
}

TEST(WindowMessages, PostsQueueInOrder) {
  gui_test::StartGui();
  Recorder window;
  window.Accept({kAdd});
  ASSERT_TRUE(window.Create());
  for (long i = 0; i < 3; ++i) EXPECT_TRUE(PostMessage(window.handle(), kAdd, i, 0));
  EXPECT_TRUE(window.received.empty());  // not before the main loop runs
  std::thread worker([&] {
    for (long i = 3; i < 200; ++i) PostMessage(window.handle(), kAdd, i, 0);
  });
  worker.join();
  ASSERT_TRUE(PumpUntil([&] { return window.received.size() == 200; }));
  for (long i = 0; i < 200; ++i) EXPECT_EQ(window.received[static_cast<std::size_t>(i)].wParam, i);
}

TEST(WindowMessages, AcceptedMessagesReachTheirHandlersAndNoOthers) {
  gui_test::StartGui();
  Recorder window;
  window.Accept({kEcho, platform::WM_CLOSE});
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(SendMessage(window.handle(), kCommand, 32777, 0), 0);
  EXPECT_EQ(SendMessage(window.handle(), kAdd, 40, 2), 0);
  EXPECT_EQ(SendMessage(window.handle(), kEcho, 40, 2), 42);
  PostMessage(window.handle(), platform::WM_CLOSE, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return window.closes == 1; }));
  EXPECT_EQ(window.received, std::vector<Received>{(Received{kEcho, 40, 2})});
}

TEST(WindowMessages, AGoneWindowGetsNothing) {
  gui_test::StartGui();
  Recorder window;
  window.Accept({kAdd});
  ASSERT_TRUE(window.Create());
  const platform::WindowHandle handle = window.handle();
  EXPECT_TRUE(platform::WindowExists(handle));
  PostMessage(handle, kAdd, 1, 2);  // queued while it still exists
  window.Destroy();
  gui_test::PumpFor(200);
  EXPECT_TRUE(window.received.empty());
  EXPECT_FALSE(platform::WindowExists(handle));
  EXPECT_EQ(SendMessage(handle, kAdd, 1, 2), 0);
  EXPECT_FALSE(PostMessage(handle, kAdd, 1, 2));
  EXPECT_EQ(SendMessage(0, kAdd, 1, 2), 0);
}

// The other side of TravelBetweenProcesses, run in a process of its own by that test.
TEST(WindowMessagePeer, DISABLED_ServesAnotherProcess) {
  const char* peer = std::getenv("VELTRISK_TEST_PEER_WINDOW");
  ASSERT_NE(peer, nullptr);
  const platform::WindowHandle parent = std::stoul(peer);
  gdk_set_allowed_backends("x11");
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr));
  Recorder window;
  // Before answering an addition, ask the other side for the first number: a send within a send.
  window.answer = [&](const Received& m) { return m.message == kAdd ? SendMessage(parent, kEcho, m.wParam, 0) + m.lParam : 99; };
  window.Accept({kAdd, platform::WM_CLOSE});
  ASSERT_TRUE(window.Create());
  EXPECT_EQ(SendMessage(parent, kHello, static_cast<long>(window.handle()), 0), 1234);
  EXPECT_TRUE(PumpUntil([&] { return window.closes > 0; }, 120000));
}

// The input-only windows of this process at the top of the screen: where answers to its sends go.
std::vector<unsigned long> OwnInputOnlyWindows() {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  std::vector<unsigned long> windows;
  for (const unsigned long window : gui_test::TopWindows()) {
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) != 0 && attributes.c_class == InputOnly &&
        platform::WindowOwnerProcess(window) == getpid()) {
      windows.push_back(window);
    }
  }
  return windows;
}

TEST(WindowMessages, TravelBetweenProcesses) {
  gui_test::StartGui();
  Recorder window;
  platform::WindowHandle peer = 0;
  window.answer = [&](const Received& m) -> long {
    if (m.message == kHello) peer = static_cast<platform::WindowHandle>(m.wParam);
    if (m.message == kCommand) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m.message == kHello ? 1234 : m.wParam;
  };
  window.Accept({kHello, kEcho});
  ASSERT_TRUE(window.Create());
  setenv("VELTRISK_TEST_PEER_WINDOW", std::to_string(window.handle()).c_str(), 1);
  const std::string self = platform::OwnExecutablePath();
  testing_support::ChildProcess child(
      self, {self, "--gtest_filter=WindowMessagePeer.DISABLED_ServesAnotherProcess", "--gtest_also_run_disabled_tests"});
  ASSERT_TRUE(PumpUntil([&] { return peer != 0; }, 60000)) << child.Stdout();

  EXPECT_EQ(SendMessage(peer, kAdd, 40, 2), 42);
  EXPECT_EQ(window.received.back(), (Received{kEcho, 40, 0}));
  // A message the peer does not take from other processes never reaches its handler (which
  // would answer 99); the X server names the process behind each window.
  EXPECT_EQ(SendMessage(peer, kEcho, 7, 0), 0);
  EXPECT_EQ(SendMessage(peer, kCommand, 32777, 0), 0);
  EXPECT_EQ(platform::WindowOwnerProcess(peer), child.pid());
  EXPECT_EQ(platform::WindowOwnerProcess(window.handle()), getpid());

  // A peer that does not answer: the send gives up, and its late answer is not taken for the next.
  kill(child.pid(), SIGSTOP);
  EXPECT_EQ(SendMessage(peer, kAdd, 1, 1), 0);
  kill(child.pid(), SIGCONT);
  EXPECT_EQ(SendMessage(peer, kAdd, 5, 6), 11);
  std::atomic<long> fromWorker = 0;
  std::thread worker([&] { fromWorker = SendMessage(peer, kAdd, 100, 1); });
  ASSERT_TRUE(PumpUntil([&] { return fromWorker != 0; }));
  worker.join();
  EXPECT_EQ(fromWorker, 101);

  // Another client floods this window, with messages it takes a while over, while a send waits
  // for a peer that does not answer: more flood is always waiting, yet the send gives up in time,
  // long before the flood's minute is over. (GTK's own reading of X events is held while such a
  // flood lasts, whatever the channel does; so the window is asked to answer after it.)
  window.Accept({kCommand});
  auto flooder = testing_support::StartChannelFlood("message", {window.handle()});
  kill(child.pid(), SIGSTOP);
  const auto sent = std::chrono::steady_clock::now();
  EXPECT_EQ(SendMessage(peer, kAdd, 1, 1), 0);
  std::printf("the send gave up after %.2f s of flood\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - sent).count());
  EXPECT_TRUE(flooder->Running());
  kill(child.pid(), SIGCONT);
  flooder.reset();
  std::atomic<long> ownAnswer = 0;
  std::thread own([&] { ownAnswer = SendMessage(window.handle(), kEcho, 5, 0); });
  const bool answered = PumpUntil([&] { return ownAnswer != 0; });
  own.join();
  EXPECT_TRUE(answered);
  EXPECT_EQ(ownAnswer, 5);

  // Another client answers in the peer's place with every serial a counter would have given: the
  // send still waits for the peer, and takes the peer's answer.
  auto forger = testing_support::StartChannelFlood("answer", OwnInputOnlyWindows());
  kill(child.pid(), SIGSTOP);
  EXPECT_EQ(SendMessage(peer, kAdd, 1, 1), 0);
  kill(child.pid(), SIGCONT);
  EXPECT_EQ(SendMessage(peer, kAdd, 20, 3), 23);
  EXPECT_TRUE(forger->Running());
  forger.reset();

  EXPECT_TRUE(PostMessage(peer, platform::WM_CLOSE, 0, 0));
  EXPECT_EQ(child.WaitForExit(60000), 0) << child.Stdout();
  EXPECT_FALSE(platform::WindowExists(peer));
  EXPECT_EQ(SendMessage(peer, kAdd, 1, 2), 0);
}

}  // namespace
