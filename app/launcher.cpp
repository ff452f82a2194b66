#include "app/launcher.h"

#include <gtk/gtk.h>

#include "install/install_for_user.h"
#include "login/login_screen.h"
#include "mainwindow/game_host_standby.h"
#include "mainwindow/main_window.h"
#include "update/update_log.h"

namespace {

void RunMainWindow(const std::string& gameAddress) {
  MainWindow window(gameAddress);
  window.RunModal();
}

}  // namespace

LauncherEnd RunLauncher(LauncherCopy copy) {
  // Without a display there is nobody to log in and no game to show, and nothing is installed.
  if (gdk_display_get_default() == nullptr) return LauncherEnd::kMainWindowClosed;

  // Installed, the temporary build would sit beside the installed program under its temporary
  // name, with the menu entries and a settings record of its own pointing at it.
  if (copy == LauncherCopy::kUnappliedNewBuild) {
    WriteUpdateLog("The new build was not applied: it goes on as the launcher without installing itself.");
  } else {
    InstallForUser();
  }
  // Ready by the time the login ends, so the game loads at once.
  StartGameHostStandby();
  const LoginResult login = RunLogin();
  switch (login.end) {
    case LoginEnd::kQuitAsked:
      return LauncherEnd::kQuitAtLogin;
    case LoginEnd::kNewBuildStarted:
      return LauncherEnd::kNewBuildStarted;
    case LoginEnd::kLoggedIn:
      break;
  }
  RunMainWindow(login.gameAddress);
  return LauncherEnd::kMainWindowClosed;
}
