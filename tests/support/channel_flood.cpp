#include "tests/support/channel_flood.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace testing_support {

std::unique_ptr<ChildProcess> StartChannelFlood(const std::string& kind, const std::vector<unsigned long>& targets) {
  std::vector<std::string> argv{VELTRISK_CHANNEL_FLOODER, kind};
  for (const unsigned long target : targets) argv.push_back(std::to_string(target));
  auto flooder = std::make_unique<ChildProcess>(VELTRISK_CHANNEL_FLOODER, argv);
  // Waited for without running the main loop: a flood aimed at this very process holds GTK's
  // reading of X events, and so the loop, as long as it lasts.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (flooder->Stdout().find("flooding") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_NE(flooder->Stdout().find("flooding"), std::string::npos) << flooder->Stderr();
  return flooder;
}

}  // namespace testing_support
