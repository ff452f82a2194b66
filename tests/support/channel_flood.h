#pragma once
// A flood of the program's window-message channel from another client of the display
// (support/channel_flooder.cpp), running until the object goes.

#include <memory>
#include <string>
#include <vector>

#include "tests/support/child_process.h"

namespace testing_support {

// `kind` "message": messages 0x0111, what other programs send as commands, to `targets` (one window); "answer": forged answers
// with every serial a counter would give, to each of `targets`. Returns once the flood runs.
std::unique_ptr<ChildProcess> StartChannelFlood(const std::string& kind, const std::vector<unsigned long>& targets);

}  // namespace testing_support
