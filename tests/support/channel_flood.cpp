#include "tests/support/channel_flood.h"

#include <gtest/gtest.h>

#include "tests/support/gui_test_support.h"

namespace testing_support {

std::unique_ptr<ChildProcess> StartChannelFlood(const std::string& kind, const std::vector<unsigned long>& targets) {
  std::vector<std::string> argv{VELTRISK_CHANNEL_FLOODER, kind};
  for (const unsigned long target : targets) argv.push_back(std::to_string(target));
  auto flooder = std::make_unique<ChildProcess>(VELTRISK_CHANNEL_FLOODER, argv);
  EXPECT_TRUE(gui_test::PumpUntil([&] { return flooder->Stdout().find("flooding") != std::string::npos; }, 30000))
      << flooder->Stderr();
  return flooder;
}

}  // namespace testing_support
