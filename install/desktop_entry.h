#pragma once
// Freedesktop desktop entries, the launchers that menus and desktops show: this program's
// counterpart of a shell link.

#include <string>
#include <string_view>

// An entry that starts `program` with one `argument`, shown as `name` with the icon file `icon`
// among the games.
std::string DesktopEntryText(std::string_view name, std::string_view program,
                             std::string_view argument, std::string_view icon);

