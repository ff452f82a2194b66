// GTK's and the engine's start without a graphics device: no OpenGL driver is loaded into the
// program's process, and what the environment said of OpenGL stays for the processes started later
// (the engine's web processes, with WebGL, and a desktop's browser).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/engine/web_drawing.h"
#include "platform/engine/web_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/xvfb_display.h"

using namespace testing_support;

TEST(GtkStart, WithoutAGraphicsDeviceNoOpenGlDriverIsLoadedAndTheEnvironmentStaysAsItWas) {
  if (platform::HasGraphicsDevice()) GTEST_SKIP() << "this machine has a graphics device";
  XvfbDisplay display;
  unsetenv("GDK_GL");
  setenv("__EGL_VENDOR_LIBRARY_FILENAMES", "/usr/share/glvnd/egl_vendor.d/50_mesa.json", 1);
  ASSERT_TRUE(platform::StartGtkForWebDrawing());
  platform::SetWebSessionFolders({ProcessHome().Tmp() + "/web-data", ProcessHome().Tmp() + "/web-cache"});
  ASSERT_NE(platform::SharedWebContext(), nullptr);

  EXPECT_EQ(std::getenv("GDK_GL"), nullptr);
  EXPECT_STREQ(std::getenv("__EGL_VENDOR_LIBRARY_FILENAMES"), "/usr/share/glvnd/egl_vendor.d/50_mesa.json");
  const std::string maps = ReadFile("/proc/self/maps");
  for (const char* driver : {"libGLX_mesa", "libEGL_mesa", "swrast_dri"}) {
    EXPECT_EQ(maps.find(driver), std::string::npos) << driver << " is loaded";
  }
  platform::EndWebSession();
}
