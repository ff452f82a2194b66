// Watches the screen for front_bench.sh and prints wall-clock times (nanoseconds since the epoch).
//
//   veltrisk-front-watch login X Y        waits until the login page is painted: the screen point
//                                         X,Y shows it (blue, not the panel's brown); polls every 5 ms
//   veltrisk-front-watch map              prints "ready" once it listens to the screen, then the
//                                         time the X server maps the first window a program shows
//                                         (override-redirect windows such as menus do not count)
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <poll.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

namespace {

constexpr auto kPatience = std::chrono::seconds(120);

struct Rgb {
  int r;
  int g;
  int b;
};

Rgb PixelAt(XImage* image, int x, int y) {
  const unsigned long pixel = XGetPixel(image, x, y);
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

bool LoginShows(Display* display, int x, int y) {
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr) return false;
  const Rgb pixel = PixelAt(image, 0, 0);
  XDestroyImage(image);
  return pixel.b > pixel.r + 15;
}

void PrintNow() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  std::printf("%lld\n", static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
  std::fflush(stdout);
}

int WatchLogin(Display* display, int x, int y) {
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  while (std::chrono::steady_clock::now() < deadline) {
    if (LoginShows(display, x, y)) {
      PrintNow();
      return 0;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return 1;
}

// The time is taken as the event is read: the watcher sleeps in poll() on the connection, so it
// wakes as soon as the server sends the map.
int WatchFirstMap(Display* display) {
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, False);
  std::printf("ready\n");
  std::fflush(stdout);
  const auto deadline = std::chrono::steady_clock::now() + kPatience;
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) {
        PrintNow();
        return 0;
      }
    }
    poll(&connection, 1, 100);
  }
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool login = argc == 4 && std::strcmp(argv[1], "login") == 0;
  const bool map = argc == 2 && std::strcmp(argv[1], "map") == 0;
  if (!login && !map) {
    std::fprintf(stderr, "usage: %s login X Y | %s map\n", argv[0], argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return 1;
  return login ? WatchLogin(display, std::atoi(argv[2]), std::atoi(argv[3])) : WatchFirstMap(display);
}
