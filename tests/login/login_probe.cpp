// The launcher's login step on its own, as the launcher runs it until the main window takes over:
// the login screen modally, then the game address on standard error.
#include <cstdio>
#include <gtk/gtk.h>

#include "base/app_paths.h"
#include "login/portex_login.h"
#include "platform/registry_store.h"
#include "platform/web_session.h"

int main() {
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return 2;
  platform::SetRegistryKey("NurvoVeltrisk");
  platform::SetWebSessionFolders({WebDataFolder(), WebCacheFolder()});
  CPortexLogin login;
  login.RunModal();
  std::fprintf(stderr, "game address: %s\n", login.m_strGameUrl.c_str());
  return 0;
}
