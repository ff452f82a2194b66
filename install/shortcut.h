#pragma once

#include <string>
#include <string_view>

// Link names end in this, the file extension of desktop entries.
inline constexpr std::string_view kShortcutExtension = ".desktop";

// Writes the desktop entry `folder`/`linkName` that starts `target` with `arguments` and shows the
// picture file `icon`, named by the link name without ".desktop". True when the entry was saved.
bool CreateShortcut(const std::string& target, const std::string& arguments, const std::string& icon,
                    const std::string& folder, const std::string& linkName);
