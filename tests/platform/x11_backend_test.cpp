// The program and the engine's helpers run on X11; the desktop's own programs keep the desktop's
// choice, also when one of our processes started by another (the game host, a restarted launcher)
// opens them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/window/x11_backend.h"

namespace {

std::optional<std::string> LaunchEnvironmentValue(GAppLaunchContext* context, const char* name) {
  gchar** environment = g_app_launch_context_get_environment(context);
  const gchar* value = g_environ_getenv(environment, name);
  std::optional<std::string> found;
  if (value != nullptr) found = value;
  g_strfreev(environment);
  return found;
}

}  // namespace

TEST(X11Backend, HelpersGetX11AndTheDesktopsProgramsTheDesktopsChoice) {
  const struct {
    const char* desktopValue;  // nullptr: the session sets none
    std::optional<std::string> browserGets;
  } cases[] = {{nullptr, std::nullopt}, {"wayland", "wayland"}, {"x11", "x11"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.desktopValue == nullptr ? "unset" : c.desktopValue);
    unsetenv("VELTRISK_DESKTOP_GDK_BACKEND");
    if (c.desktopValue == nullptr) {
      unsetenv("GDK_BACKEND");
    } else {
      setenv("GDK_BACKEND", c.desktopValue, 1);
    }
    // The first process, then one of ours it started, which inherits its environment.
    for (int generation = 0; generation < 2; ++generation) {
      platform::UseX11Backend();
      EXPECT_STREQ(std::getenv("GDK_BACKEND"), "x11");
      GAppLaunchContext* context = platform::NewDesktopLaunchContext();
      EXPECT_EQ(LaunchEnvironmentValue(context, "GDK_BACKEND"), c.browserGets) << "generation " << generation;
      EXPECT_EQ(LaunchEnvironmentValue(context, "VELTRISK_DESKTOP_GDK_BACKEND"), std::nullopt);
      g_object_unref(context);
    }
  }
}
