#pragma once

#include <string>
#include <string_view>

// The icons that the installation keeps in the resource folder, relative to the folder of the
// installed executable.
inline constexpr std::string_view kProgramIconFile = "res/veltrisk.png";
inline constexpr std::string_view kUninstallIconFile = "res/uninstall.ico";

// Link names end in this, the file extension of desktop entries.
inline constexpr std::string_view kShortcutExtension = ".desktop";

// Writes the desktop entry `folder`/`linkName` that starts `target` with `arguments`, named by
// the link name without ".desktop". Its icon is the uninstall icon beside the target when
// `uninstallIcon` is set, otherwise the program's own. True when the entry was saved.
bool CreateShortcut(const std::string& target, const std::string& arguments,
                    const std::string& folder, const std::string& linkName, bool uninstallIcon);
