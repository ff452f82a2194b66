// Runs the per-user installation once, as every launcher start does, and nothing else.
//   VELTRISK_PROBE_GATE    a file to wait for first, so a test can start several at one moment
//   VELTRISK_PROBE_STARTS  a file to which each run adds its command line when it is done
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <unistd.h>

#include "install/install_for_user.h"
#include "platform/process.h"
#include "platform/registry_store.h"

namespace {

void WaitForGate(const char* gate) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (::access(gate, F_OK) != 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
}

}  // namespace

int main() {
  if (const char* gate = std::getenv("VELTRISK_PROBE_GATE")) WaitForGate(gate);
  platform::SetRegistryKey("NurvoVeltrisk");
  InstallForUser();
  if (const char* starts = std::getenv("VELTRISK_PROBE_STARTS")) {
    std::ofstream(starts, std::ios::app) << platform::RawCommandLine() << "\n";
  }
  return 0;
}
