/*
 * Runs the simulator as a python3 child and holds the constructor until the child has printed its
 * address, so a constructed object has its base address ready. Requests are counted by plain text
 * search in the log.
 */
#include "tests/support/simulator.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace testing_support {

namespace {

std::vector<std::string> SimulatorCommand(const std::vector<std::string>& switches) {
  // Port 0 lets the system choose a free port, which is why the address has to be read from the
  // output.
  std::vector<std::string> argv = {"python3", SourceDir() + "/demo/nurvo_sim.py", "--port", "0"};
  argv.insert(argv.end(), switches.begin(), switches.end());
  return argv;
}

}  // namespace

Simulator::Simulator(const std::vector<std::string>& switches)
    : process_("python3", SimulatorCommand(switches)) {
  const std::string banner = "nurvo-sim listening on ";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  for (;;) {
    const std::string out = process_.Stdout();
    const std::size_t at = out.find(banner);
    const std::size_t end = at == std::string::npos ? at : out.find('\n', at);
    if (end != std::string::npos) {
      base_ = out.substr(at + banner.size(), end - at - banner.size());
      return;
    }
    // A child that has ended fails at once instead of using up the 20 seconds.
    if (std::chrono::steady_clock::now() > deadline || !process_.Running()) {
      throw std::runtime_error("simulator did not start: " + process_.Stderr());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

int CountRequests(const std::string& simulatorLog, const std::string& request) {
  int count = 0;
  for (std::size_t at = simulatorLog.find(request); at != std::string::npos; at = simulatorLog.find(request, at + 1)) {
    ++count;
  }
  return count;
}

}  // namespace testing_support
