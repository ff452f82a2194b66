#pragma once
// A Wayland session for one GUI test: the weston compositor with XWayland, drawn into a window
// that covers the test's X server (Xvfb), so the screen's pixels are the compositor's picture and
// xdotool on the test's X server is the player's hand through the compositor. Programs started
// while `InSession` runs see the session as a Wayland desktop's programs do: XWayland's DISPLAY
// and the compositor's WAYLAND_DISPLAY.
//
// Weston draws into a window rather than headless: its headless backend has no seat, and XWayland
// ends at the first synthetic click it is sent without one.

#include <functional>
#include <gdk/gdk.h>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {

class WestonSession {
 public:
  // On the X server DISPLAY names, which is `width` x `height`.
  WestonSession(int width, int height);
  ~WestonSession();
  WestonSession(const WestonSession&) = delete;
  WestonSession& operator=(const WestonSession&) = delete;

  // Runs `start` with DISPLAY and WAYLAND_DISPLAY of the session.
  void InSession(const std::function<void()>& start) const;

  // XWayland's view of its windows: the first visible one whose name matches (waited for), a
  // window's place on the screen (all zero when gone) and whether it is shown.
  unsigned long FindWindowByName(const std::string& pattern, int timeoutMs = 60000) const;
  std::vector<unsigned long> VisibleWindowsNamed(const std::string& pattern) const;
  GdkRectangle WindowRect(unsigned long window) const;
  bool IsShown(unsigned long window) const;

 private:
  std::string WindowFacts(unsigned long window) const;

  std::string runtimeFolder_;
  std::unique_ptr<ChildProcess> compositor_;
  std::string xwaylandDisplay_;
};

}  // namespace testing_support
