// Another client of the display that floods the program's window-message channel, for tests:
//   channel_flooder message <window>      messages 0x0111 (other programs' commands), asking for
//                                         no answer
//   channel_flooder answer <window>...    answers of result 777 with every serial a counter would
//                                         give, 1 to 1000, over and over
// Prints "flooding" once it has begun; sends for at most a minute.
//
// The flood runs exactly as fast as the program reads it: after every batch it sends each target
// a message that does ask for an answer, and it sends the next batch only once that one is
// answered. So the program finds more flood waiting all through its waits (what once held them
// for as long as the flood lasted), yet the backlog ahead of anything else it asks the X server
// stays one batch, in a slow sanitizer build on a busy machine too. A flood further ahead outruns
// a slow enough client's reading: its events then always pending, the toolkit never lays out or
// draws (those run below events in its main loop), and no program on the display could go on at
// all, whatever its channel did.
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <poll.h>
#include <string>
#include <vector>

namespace {

constexpr int kEventsPerBatch = 200;
constexpr long kBatchesInFlight = 1;

XEvent ChannelEvent(Window to, Atom type, long first, long second, Window answerTo) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = to;
  event.xclient.message_type = type;
  event.xclient.format = 32;
  event.xclient.data.l[0] = first;
  event.xclient.data.l[1] = second;
  event.xclient.data.l[3] = static_cast<long>(answerTo);
  event.xclient.data.l[4] = answerTo == None ? 0 : 1;
  return event;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string kind = argv[1];
  std::vector<Window> targets;
  for (int i = 2; i < argc; ++i) targets.push_back(std::strtoul(argv[i], nullptr, 10));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Atom messageType = XInternAtom(display, "_VELTRISK_WINDOW_MESSAGE", False);
  const Atom answerType = XInternAtom(display, "_VELTRISK_WINDOW_ANSWER", False);
  const Atom floodType = kind == "message" ? messageType : answerType;
  const Window answers = XCreateWindow(display, DefaultRootWindow(display), -1, -1, 1, 1, 0, CopyFromParent,
                                       InputOnly, CopyFromParent, 0, nullptr);
  std::printf("flooding\n");
  std::fflush(stdout);

  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  long serial = 1;
  long pacersSent = 0;
  long pacersAnswered = 0;
  const long mostUnanswered = kBatchesInFlight * static_cast<long>(targets.size());
  while (std::chrono::steady_clock::now() < end) {
    while (pacersSent - pacersAnswered < mostUnanswered) {
      for (const Window target : targets) {
        for (int i = 0; i < kEventsPerBatch; ++i, serial = serial % 1000 + 1) {
          XEvent event = kind == "message" ? ChannelEvent(target, floodType, 0x0111, 0, None)
                                           : ChannelEvent(target, floodType, serial, 777, None);
          XSendEvent(display, target, False, NoEventMask, &event);
        }
        XEvent pacer = ChannelEvent(target, messageType, 0x0111, 0, answers);
        XSendEvent(display, target, False, NoEventMask, &pacer);
        ++pacersSent;
      }
      XFlush(display);
    }
    pollfd connection{ConnectionNumber(display), POLLIN, 0};
    poll(&connection, 1, 100);
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == ClientMessage && event.xclient.message_type == answerType) ++pacersAnswered;
    }
  }
  XCloseDisplay(display);
  return 0;
}
