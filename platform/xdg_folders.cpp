/*
 * Works out folder paths from environment variables, read afresh on each call, with fixed
 * defaults. XDG and TMPDIR values that do not start with a slash count as unset. The desktop
 * folder takes one more step: its entry is looked up in user-dirs.dirs below the configuration
 * folder.
 */
#include "platform/xdg_folders.h"

#include <cstdlib>
#include <glib.h>

namespace platform {

namespace {

// "/data//" becomes "/data", while "/" stays as it is because the last character is kept.
std::string WithoutTrailingSlashes(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  // An empty HOME counts as unset, and GLib's answer is used.
  return WithoutTrailingSlashes(home != nullptr && *home != '\0' ? home : g_get_home_dir());
}

// An XDG variable when it holds an absolute path, otherwise the default below HOME.
std::string XdgFolder(const char* variable, const char* defaultBelowHome) {
  const char* value = std::getenv(variable);
  if (value != nullptr && value[0] == '/') return WithoutTrailingSlashes(value);
  return HomeFolder() + "/" + defaultBelowHome;
}

// The value of one entry of user-dirs.dirs, e.g. XDG_DESKTOP_DIR="$HOME/Desktop".
std::string UserDirsEntry(const std::string& name) {
  gchar* content = nullptr;
  const std::string file = UserConfigFolder() + "/user-dirs.dirs";
  // An unreadable file gives an empty string, which DesktopFolder takes as not configured.
  if (!g_file_get_contents(file.c_str(), &content, nullptr, nullptr)) return {};
  std::string result;
  gchar** lines = g_strsplit(content, "\n", -1);
  for (gchar** line = lines; *line != nullptr; ++line) {
    std::string text(*line);
    const std::string prefix = name + "=\"";
    // The length test demands a closing quote besides the opening one: a line ending right after
    // the prefix would otherwise pass, and the length computed below would wrap around.
    if (text.rfind(prefix, 0) != 0 || text.size() < prefix.size() + 1 || text.back() != '"') continue;
    std::string value = text.substr(prefix.size(), text.size() - prefix.size() - 1);
    // With HOME at /home/u, "$HOME/Desktop" becomes "/home/u/Desktop"; 5 is the length of "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = HomeFolder() + value.substr(5);
    // The loop goes on after a match, so the last absolute value wins.
    if (!value.empty() && value[0] == '/') result = WithoutTrailingSlashes(value);
  }
  g_strfreev(lines);
  g_free(content);
  return result;
}

}  // namespace

std::string UserDataFolder() { return XdgFolder("XDG_DATA_HOME", ".local/share"); }
std::string UserCacheFolder() { return XdgFolder("XDG_CACHE_HOME", ".cache"); }
std::string UserConfigFolder() { return XdgFolder("XDG_CONFIG_HOME", ".config"); }

std::string SystemConfigFolder() {
  const char* value = std::getenv("XDG_CONFIG_DIRS");
  if (value != nullptr && value[0] == '/') {
    const std::string dirs(value);
    // "/a:/b" gives "/a"; without a colon, find returns npos and substr takes the whole value.
    return WithoutTrailingSlashes(dirs.substr(0, dirs.find(':')));
  }
  return "/etc/xdg";
}

std::string TemporaryFolder() {
  const char* value = std::getenv("TMPDIR");
  if (value != nullptr && value[0] == '/') return WithoutTrailingSlashes(value);
  return "/tmp";
}

std::string DesktopFolder() {
  const std::string configured = UserDirsEntry("XDG_DESKTOP_DIR");
  return configured.empty() ? HomeFolder() + "/Desktop" : configured;
}

std::string ApplicationsFolder() { return UserDataFolder() + "/applications"; }

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  // A file directly below the root, such as "/file", gives an empty string.
  return slash == std::string::npos ? path : path.substr(0, slash);
}

std::string FileNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace platform
