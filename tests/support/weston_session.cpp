#include "tests/support/weston_session.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <sys/stat.h>
#include <thread>
#include <utility>

#include "tests/support/temp_home.h"

namespace testing_support {

namespace {

constexpr const char* kSocket = "wayland-test";

std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void Restore(const char* name, const std::optional<std::string>& value) {
  if (value) {
    setenv(name, value->c_str(), 1);
  } else {
    unsetenv(name);
  }
}

// The number after `key` in xwininfo's report.
int FactOf(const std::string& facts, const std::string& key) {
  const std::size_t at = facts.find(key);
  return at == std::string::npos ? 0 : std::atoi(facts.c_str() + at + key.size());
}

// Weston's X11 backend moves its pointer by the X pointer's steps, from a place of its own that
// starts at its screen's top-left corner, not from where the X pointer is. A walk to two opposite
// corners, where weston's pointer stops at its screen's edges as the X pointer does, brings both
// to the same place; from then on a click lands where it is sent.
void LineUpPointers(int width, int height) {
  for (const auto& [x, y] : {std::pair{width / 2, height / 2 + 1}, {0, 0}, {width - 1, height - 1}}) {
    RunToEnd({"xdotool", "mousemove", std::to_string(x), std::to_string(y)});
  }
}

}  // namespace

WestonSession::WestonSession(int width, int height) : runtimeFolder_(ProcessHome().root() + "/runtime") {
  // The compositor's socket lives there; it insists on a folder only its user may enter.
  MakeFolders(runtimeFolder_);
  chmod(runtimeFolder_.c_str(), 0700);
  const std::optional<std::string> runtime = Environment("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", runtimeFolder_.c_str(), 1);
  compositor_ = std::make_unique<ChildProcess>(
      "weston", std::vector<std::string>{"weston", "--backend=x11-backend.so", "--use-pixman", "--xwayland",
                                         "--no-config", "--idle-time=0", std::string("--socket=") + kSocket,
                                         "--width=" + std::to_string(width), "--height=" + std::to_string(height)});
  Restore("XDG_RUNTIME_DIR", runtime);
  // XWayland itself starts with its first client; the compositor names its display at once.
  const std::string marker = "xserver listening on display ";
  if (!compositor_->WaitForStderr(marker, 60000)) throw std::runtime_error("weston did not start: " + compositor_->Stderr());
  const std::string log = compositor_->Stderr();
  const std::size_t at = log.find(marker) + marker.size();
  xwaylandDisplay_ = log.substr(at, log.find('\n', at) - at);
  LineUpPointers(width, height);
}

WestonSession::~WestonSession() = default;

void WestonSession::InSession(const std::function<void()>& start) const {
  const std::optional<std::string> display = Environment("DISPLAY");
  const std::optional<std::string> wayland = Environment("WAYLAND_DISPLAY");
  setenv("DISPLAY", xwaylandDisplay_.c_str(), 1);
  setenv("WAYLAND_DISPLAY", (runtimeFolder_ + "/" + kSocket).c_str(), 1);
  start();
  Restore("DISPLAY", display);
  Restore("WAYLAND_DISPLAY", wayland);
}

std::vector<unsigned long> WestonSession::VisibleWindowsNamed(const std::string& pattern) const {
  std::string found;
  RunToEnd({"env", "DISPLAY=" + xwaylandDisplay_, "xdotool", "search", "--onlyvisible", "--name", pattern}, &found);
  std::vector<unsigned long> windows;
  for (std::size_t at = 0; at < found.size();) {
    const std::size_t end = found.find('\n', at);
    if (end > at && std::isdigit(static_cast<unsigned char>(found[at]))) windows.push_back(std::stoul(found.substr(at, end - at)));
    if (end == std::string::npos) break;
    at = end + 1;
  }
  return windows;
}

unsigned long WestonSession::FindWindowByName(const std::string& pattern, int timeoutMs) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (const std::vector<unsigned long> windows = VisibleWindowsNamed(pattern); !windows.empty()) return windows.front();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

std::string WestonSession::WindowFacts(unsigned long window) const {
  std::string facts;
  if (RunToEnd({"xwininfo", "-display", xwaylandDisplay_, "-id", std::to_string(window)}, &facts) != 0) return {};
  return facts;
}

GdkRectangle WestonSession::WindowRect(unsigned long window) const {
  const std::string facts = WindowFacts(window);
  return {FactOf(facts, "Absolute upper-left X:"), FactOf(facts, "Absolute upper-left Y:"), FactOf(facts, "Width:"),
          FactOf(facts, "Height:")};
}

bool WestonSession::IsShown(unsigned long window) const {
  return WindowFacts(window).find("Map State: IsViewable") != std::string::npos;
}

}  // namespace testing_support
