// The launcher's first steps on their own, as the launcher runs them until the main window takes
// over: the game host starts and loads the login page, the installation runs, then the login
// screen; the game address goes to standard error. Started as the game host (its line ends in
// "-standbyHost"), it is the program's game host.
#include <cstdio>
#include <gtk/gtk.h>

#include "app/role_dispatch.h"
#include "base/app_paths.h"
#include "base/game_host_process.h"
#include "install/install_for_user.h"
#include "login/login_browser.h"
#include "login/login_screen.h"
#include "platform/process.h"
#include "platform/registry_store.h"

int main() {
  const std::string commandLine = platform::RawCommandLine();
  if (commandLine.ends_with(kStandbySwitch)) return RunRole(commandLine);
  gdk_set_allowed_backends("x11");
  if (!gtk_init_check(nullptr, nullptr)) return 2;
  platform::SetRegistryKey("NurvoVeltrisk");
  GameHostProcess gameHost;
  gameHost.Start();
  gameHost.Begin();
  std::unique_ptr<LoginBrowser> page = StartLoginPage(gameHost);
  InstallForUser();
  const LoginResult login = RunLogin(std::move(page));
  if (login.end == LoginEnd::kLoggedIn) std::fprintf(stderr, "game address: %s\n", login.gameAddress.c_str());
  // As the launcher ends: the game host writes out what the page saved, unless a new build took over.
  if (login.end != LoginEnd::kNewBuildStarted) gameHost.Close();
  return 0;
}
