// Another client of the display that floods the program's window-message channel, for tests:
//   channel_flooder message <window>      messages no window takes (0x0111), asking for no answer
//   channel_flooder answer <window>...    answers of result 777 with every serial a counter would
//                                         give, 1 to 1000, over and over
// Prints "flooding" once it has begun; sends for at most a minute. Up to 100 000 events a second:
// more would outrun any client's reading of its connection, and then no program on the display
// could answer at all, whatever its channel did.
#include <X11/Xlib.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string kind = argv[1];
  std::vector<Window> targets;
  for (int i = 2; i < argc; ++i) targets.push_back(std::strtoul(argv[i], nullptr, 10));
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  const Atom type =
      XInternAtom(display, kind == "message" ? "_VELTRISK_WINDOW_MESSAGE" : "_VELTRISK_WINDOW_ANSWER", False);
  std::printf("flooding\n");
  std::fflush(stdout);
  const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (long serial = 1; std::chrono::steady_clock::now() < end; serial = serial % 1000 + 1) {
    for (const Window target : targets) {
      XEvent event{};
      event.xclient.type = ClientMessage;
      event.xclient.window = target;
      event.xclient.message_type = type;
      event.xclient.format = 32;
      if (kind == "message") {
        event.xclient.data.l[0] = 0x0111;
      } else {
        event.xclient.data.l[0] = serial;
        event.xclient.data.l[1] = 777;
      }
      XSendEvent(display, target, False, NoEventMask, &event);
    }
    if (serial % 100 != 0) continue;
    XFlush(display);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  XCloseDisplay(display);
  return 0;
}
