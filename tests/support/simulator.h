#pragma once
// The bundled platform simulator (demo/nurvo_sim.py) on a free loopback port, for one test.

#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {

class Simulator {
 public:
  // `switches` are the simulator's own options, e.g. {"--fail", "build-404"}.
  explicit Simulator(const std::vector<std::string>& switches = {});

  // "http://127.0.0.1:PORT", without a trailing slash.
  const std::string& base() const { return base_; }
  // What the simulator logged (one line per request).
  std::string Log() const { return process_.Stderr(); }

 private:
  ChildProcess process_;
  std::string base_;
};

// How many requests in a simulator's log begin with `request`, such as "GET /builds/".
int CountRequests(const std::string& simulatorLog, const std::string& request);

}  // namespace testing_support
