#include "platform/engine/web_drawing.h"

#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstdlib>
#include <cstring>
#include <gtk/gtk.h>
#include <optional>
#include <string>

#include "platform/files.h"

namespace platform {

bool HasGraphicsDevice(const std::string& driFolder) {
  bool found = false;
  ForEachFolderEntry(driFolder, [&](const dirent& entry) {
    found = std::strncmp(entry.d_name, "renderD", 7) == 0 &&
            access((driFolder + "/" + entry.d_name).c_str(), R_OK | W_OK) == 0;
    return !found;
  });
  return found;
}

namespace {

bool DrawsOnAGraphicsDevice() {
  static const bool device = HasGraphicsDevice();
  return device;
}

// The engine notes, once, that it draws without GTK's OpenGL; it is our choice, not a fault.
void DropTheEnginesNoteOnOpenGl(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (g_str_has_prefix(message, "Disabled hardware acceleration because GTK failed to initialize GL")) return;
  g_log_default_handler(domain, level, message, nullptr);
}

// Runs `run` with the environment variable `name` set to `value`, then puts back what it was.
template <typename Run>
auto WithEnvironment(const char* name, const char* value, Run run) {
  const char* given = std::getenv(name);
  const std::optional<std::string> before = given == nullptr ? std::nullopt : std::optional<std::string>(given);
  setenv(name, value, 1);
  const auto result = run();
  if (before) {
    setenv(name, before->c_str(), 1);
  } else {
    unsetenv(name);
  }
  return result;
}

}  // namespace

void ChooseWebViewDrawing(WebKitWebView* view) {
  if (DrawsOnAGraphicsDevice()) return;  // the engine's default draws on the GPU
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

bool StartGtkForWebDrawing() {
  if (DrawsOnAGraphicsDevice()) return gtk_init_check(nullptr, nullptr);
  const bool started = WithEnvironment("GDK_GL", "disable", [] { return gtk_init_check(nullptr, nullptr) == TRUE; });
  g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, DropTheEnginesNoteOnOpenGl, nullptr);
  return started;
}

WebKitWebContext* MakeWebContextForWebDrawing(WebKitWebContext* (*make)()) {
  if (DrawsOnAGraphicsDevice()) return make();
  // The GL dispatcher (libglvnd) finds no driver in an empty list; it reads the list once.
  return WithEnvironment("__EGL_VENDOR_LIBRARY_FILENAMES", "/dev/null", make);
}

}  // namespace platform
