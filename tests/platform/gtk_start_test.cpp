// GTK's start without a graphics device: no OpenGL driver is loaded, and what the environment said
// of GTK's OpenGL stays for the programs started later (a desktop's browser among them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/web_drawing.h"
#include "tests/support/temp_home.h"
#include "tests/support/xvfb_display.h"

using namespace testing_support;

TEST(GtkStart, WithoutAGraphicsDeviceNoOpenGlDriverIsLoadedAndTheEnvironmentStaysAsItWas) {
  if (platform::HasGraphicsDevice()) GTEST_SKIP() << "this machine has a graphics device";
  XvfbDisplay display;
  unsetenv("GDK_GL");
  ASSERT_TRUE(platform::StartGtkForWebDrawing());
  EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
  const std::string maps = ReadFile("/proc/self/maps");
  for (const char* driver : {"libGLX_mesa", "swrast_dri", "libEGL_mesa"}) {
    EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded";
  }
}
