#include "install/shortcut.h"

#include <gio/gio.h>

#include "install/desktop_entry.h"
#include "platform/files.h"

namespace {

// Launchers are executable, and GNOME's desktop also wants them marked trusted in the file's
// metadata before it runs them. Where no metadata store runs (no GVfs), the mark is not kept,
// which costs nothing: such desktops go by the executable bit alone.
void MarkTrusted(const std::string& path) {
  GFile* file = g_file_new_for_path(path.c_str());
  g_file_set_attribute_string(file, "metadata::trusted", "true", G_FILE_QUERY_INFO_NONE, nullptr,
                              nullptr);
  g_object_unref(file);
}

}  // namespace

bool CreateShortcut(const std::string& target, const std::string& arguments, const std::string& icon,
                    const std::string& folder, const std::string& linkName) {
  if (folder.empty()) return false;
  std::string name = linkName;
  if (name.ends_with(kShortcutExtension)) name.resize(name.size() - kShortcutExtension.size());
  const std::string path = folder + "/" + linkName;
  if (platform::WriteFileAtomically(path, DesktopEntryText(name, target, arguments, icon), 0755) != 0) {
    return false;
  }
  MarkTrusted(path);
  return true;
}
