/*
 * Starts an Xvfb server and learns which display it took by reading the number back through a
 * pipe, then publishes it in this process's DISPLAY for the programs a test starts. Construction
 * returns only once that number has arrived as a whole line; otherwise it throws. Screenshots are
 * taken by an outside program pointed at the same display.
 */
#include "tests/support/xvfb_display.h"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <thread>
#include <unistd.h>

#include "tests/support/temp_home.h"

namespace testing_support {

XvfbDisplay::XvfbDisplay(int width, int height) {
  // Xvfb picks a free display itself and writes its number to the descriptor we hand it.
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe");
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = std::make_unique<ChildProcess>(
      "Xvfb", std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen",
                                       "0", screen, "-nolisten", "tcp", "-noreset"});
  // Without our copy of the write end, read() reports end of file once Xvfb exits, so a failed
  // start ends the loop early instead of using up the 20 seconds.
  close(pipeFds[1]);
  std::string number;
  pollfd waiter{pipeFds[0], POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The newline marks the number as complete: "1" alone could be the start of "12".
  while (number.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    if (poll(&waiter, 1, 200) <= 0) continue;
    char buffer[32];
    const ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    number.append(buffer, static_cast<std::size_t>(got));
  }
  close(pipeFds[0]);
  if (number.find('\n') == std::string::npos) throw std::runtime_error("Xvfb did not start");
  name_ = ":" + number.substr(0, number.find('\n'));
  setenv("DISPLAY", name_.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
}

// This body runs before server_ is destroyed, so DISPLAY stops naming the server first.
XvfbDisplay::~XvfbDisplay() { unsetenv("DISPLAY"); }

bool XvfbDisplay::Screenshot(const std::string& pngPath) const {
  return RunToEnd({"import", "-display", name_, "-window", "root", pngPath}) == 0;
}

std::string ScreenshotFolder() {
  const std::string folder = std::string(VELTRISK_BINARY_DIR) + "/screenshots";
  MakeFolders(folder);
  return folder;
}

}  // namespace testing_support
