#include "platform/web_drawing.h"

#include <dirent.h>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include <cstring>

namespace platform {

bool HasGraphicsDevice(const std::string& driFolder) {
  DIR* folder = opendir(driFolder.c_str());
  if (folder == nullptr) return false;
  bool found = false;
  while (const dirent* entry = readdir(folder)) {
    if (std::strncmp(entry->d_name, "renderD", 7) != 0) continue;
    if (access((driFolder + "/" + entry->d_name).c_str(), R_OK | W_OK) == 0) {
      found = true;
      break;
    }
  }
  closedir(folder);
  return found;
}

void ChooseWebViewDrawing(WebKitWebView* view) {
  static const bool gpu = HasGraphicsDevice();
  if (gpu) return;  // the engine's default draws on the GPU
  webkit_settings_set_hardware_acceleration_policy(webkit_web_view_get_settings(view),
                                                   WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
}

}  // namespace platform
