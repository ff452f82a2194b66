#pragma once
// The per-user folders of a Linux desktop (XDG base directories and user folders). Every one of
// them follows the environment, so a test that points HOME and XDG_* elsewhere never touches the
// real user's files. None of them has a trailing "/", and none is created here.

#include <string>

namespace platform {

std::string UserDataFolder();     // $XDG_DATA_HOME, default ~/.local/share (roaming application data)
std::string UserCacheFolder();    // $XDG_CACHE_HOME, default ~/.cache
std::string UserConfigFolder();   // $XDG_CONFIG_HOME, default ~/.config
std::string SystemConfigFolder(); // first folder of $XDG_CONFIG_DIRS, default /etc/xdg
std::string TemporaryFolder();    // $TMPDIR, default /tmp
std::string DesktopFolder();      // the user's desktop folder (XDG user-dirs), default ~/Desktop
std::string ApplicationsFolder(); // $XDG_DATA_HOME/applications: the menu's programs folder

// The folder of a path: everything before its last "/" (the whole path when it has none).
std::string FolderOf(const std::string& path);
// The file name of a path: everything after its last "/".
std::string FileNameOf(const std::string& path);

}  // namespace platform
