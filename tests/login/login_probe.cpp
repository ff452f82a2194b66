// The launcher's first steps on their own, as the launcher runs them until the main window takes
// over: the login page starts loading, the installation runs, then the login screen; the game
// address goes to standard error.
#include <cstdio>
#include <gtk/gtk.h>

#include "base/app_paths.h"
#include "install/install_for_user.h"
#include "login/login_browser.h"
#include "login/login_screen.h"
#include "platform/registry_store.h"
#include "platform/web_session.h"

int main() {
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return 2;
  platform::SetRegistryKey("NurvoVeltrisk");
  platform::SetWebSessionFolders({WebDataFolder(), WebCacheFolder()});
  std::unique_ptr<LoginBrowser> page = StartLoginPage();
  InstallForUser();
  const LoginResult login = RunLogin(std::move(page));
  if (login.end == LoginEnd::kLoggedIn) std::fprintf(stderr, "game address: %s\n", login.gameAddress.c_str());
  // As the launcher ends: what the page saved is written out, unless a new build took over.
  if (login.end != LoginEnd::kNewBuildStarted) platform::EndWebSession();
  return 0;
}
