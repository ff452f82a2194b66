// Pages are drawn on the GPU only where a render node is there to draw with.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/web_drawing.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

TEST(WebDrawing, AGraphicsDeviceIsARenderNodeInTheFolder) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;  // empty: the folder does not exist
    bool expected;
  };
  const std::vector<Case> cases = {
      {"no-folder", {}, false},
      {"display-only", {"card0"}, false},
      {"render-node", {"card0", "renderD128"}, true},
  };
  for (const Case& c : cases) {
    const std::string folder = ProcessHome().Tmp() + "/dri-" + c.name;
    for (const std::string& entry : c.entries) WriteFile(folder + "/" + entry, "");
    EXPECT_EQ(platform::HasGraphicsDevice(folder), c.expected) << c.name;
  }
}
