// Lists the programs a desktop's menu shows for the game, as GIO (GNOME's menus and launchers)
// reads them from the XDG data folders: one line "<desktop-file id>\t<command line>" for every
// entry whose name is exactly "Veltrisk", in the order of their ids.
#include <gio/gdesktopappinfo.h>

#include <cstdio>
#include <map>
#include <string>

int main() {
  std::map<std::string, std::string> entries;
  GList* all = g_app_info_get_all();
  for (GList* item = all; item != nullptr; item = item->next) {
    auto* info = G_APP_INFO(item->data);
    if (std::string(g_app_info_get_name(info)) != "Veltrisk") continue;
    const char* id = g_app_info_get_id(info);
    const char* command = g_app_info_get_commandline(info);
    entries[id != nullptr ? id : "?"] = command != nullptr ? command : "";
  }
  g_list_free_full(all, g_object_unref);
  for (const auto& [id, command] : entries) std::printf("%s\t%s\n", id.c_str(), command.c_str());
  return 0;
}
