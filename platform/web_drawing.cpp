/*
 * Chooses between GPU and software drawing by one test, whether a usable render node exists. The
 * answer decides both how GTK is started and which policy a web view gets.
 */
#include "platform/web_drawing.h"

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
    // An entry such as card0 fails the prefix test; renderD128 passes it, but must also be
    // readable and writable.
    found = std::strncmp(entry.d_name, "renderD", 7) == 0 &&
            access((driFolder + "/" + entry.d_name).c_str(), R_OK | W_OK) == 0;
    return !found;
  });
  return found;
}

void ChooseWebViewDrawing(WebKitWebView* view) {
  // Looked up on the first call and kept for the life of the process.
  static const bool gpu = HasGraphicsDevice();
  if (gpu) return;  // the engine's default draws on the GPU
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

namespace {

// The engine notes, once, that it draws without GTK's OpenGL; it is our choice, not a fault.
void DropTheEnginesNoteOnOpenGl(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer) {
  if (g_str_has_prefix(message, "Disabled hardware acceleration because GTK failed to initialize GL")) return;
  g_log_default_handler(domain, level, message, nullptr);
}

}  // namespace

bool StartGtkForWebDrawing() {
  if (HasGraphicsDevice()) return gtk_init_check(nullptr, nullptr);
  constexpr const char* kGdkGl = "GDK_GL";
  const char* given = std::getenv(kGdkGl);
  // Copied, because the setenv below may invalidate the pointer getenv gave.
  const std::optional<std::string> before = given == nullptr ? std::nullopt : std::optional<std::string>(given);
  // Must be in place before gtk_init_check, which reads it.
  setenv(kGdkGl, "disable", 1);
  const bool started = gtk_init_check(nullptr, nullptr);
  if (before) {
    setenv(kGdkGl, before->c_str(), 1);
  } else {
    // Removed, not left empty, so the environment is again as it was found.
    unsetenv(kGdkGl);
  }
  // Catches only warnings logged without a domain.
  g_log_set_handler(nullptr, G_LOG_LEVEL_WARNING, DropTheEnginesNoteOnOpenGl, nullptr);
  return started;
}

}  // namespace platform
