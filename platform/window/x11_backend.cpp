#include "platform/window/x11_backend.h"

#include <cstdlib>
#include <gdk/gdk.h>

namespace platform {

namespace {

constexpr const char* kBackendVariable = "GDK_BACKEND";
// The desktop's value of GDK_BACKEND, kept for the programs of the desktop's that we start: the
// first process of ours in the chain records it ("" for none), the ones it starts inherit it.
constexpr const char* kDesktopBackendVariable = "VELTRISK_DESKTOP_GDK_BACKEND";

}  // namespace

void UseX11Backend() {
  const char* desktopBackend = std::getenv(kBackendVariable);
  setenv(kDesktopBackendVariable, desktopBackend == nullptr ? "" : desktopBackend, 0);
  // The engine's web processes start GTK from the environment they inherit.
  setenv(kBackendVariable, "x11", 1);
  gdk_set_allowed_backends("x11");
}

GAppLaunchContext* NewDesktopLaunchContext() {
  GAppLaunchContext* context = g_app_launch_context_new();
  const char* desktopBackend = std::getenv(kDesktopBackendVariable);
  if (desktopBackend == nullptr) return context;
  g_app_launch_context_unsetenv(context, kDesktopBackendVariable);
  if (*desktopBackend == '\0') {
    g_app_launch_context_unsetenv(context, kBackendVariable);
  } else {
    g_app_launch_context_setenv(context, kBackendVariable, desktopBackend);
  }
  return context;
}

}  // namespace platform
