#include "platform/web_drawing.h"

#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstring>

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

void ChooseWebViewDrawing(WebKitWebView* view) {
  static const bool gpu = HasGraphicsDevice();
  if (gpu) return;  // the engine's default draws on the GPU
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace platform
