#include "app/launcher.h"

#include <future>
#include <gtk/gtk.h>

#include "base/game_host_process.h"
#include "install/install_for_user.h"
#include "login/login_browser.h"
#include "login/login_screen.h"
#include "mainwindow/main_window.h"
#include "update/update_log.h"

namespace {

void RunMainWindow(const std::string& gameAddress, GameHostProcess& gameHost) {
  MainWindow window(gameAddress, gameHost);
  window.RunModal();
}

}  // namespace

LauncherEnd RunLauncher(LauncherCopy copy, const std::string& cookieLine, GameHostProcess& gameHost) {
  // Without a display there is nobody to log in and no game to show, and nothing is installed.
  if (gdk_display_get_default() == nullptr) return LauncherEnd::kMainWindowClosed;

  // Its engine and the login page are the slowest part of the start: they come up while the rest
  // runs. The login screen's pictures decode meanwhile, on their own thread.
  gameHost.Start();
  gameHost.Begin();
  gameHost.ImportCookies(cookieLine);
  std::unique_ptr<LoginBrowser> loginPage = StartLoginPage(gameHost);
  DecodeLoginScreenPicturesAhead();
  // Installed, the temporary build would sit beside the installed program under its temporary
  // name, with the menu entries and a settings record of its own pointing at it. The installation
  // runs beside the login screen's start; the update check, the first to need it, waits for it.
  std::shared_future<void> installed;
  if (copy == LauncherCopy::kUnappliedNewBuild) {
    WriteUpdateLog("The new build was not applied: it goes on as the launcher without installing itself.");
  } else {
    installed = std::async(std::launch::async, InstallForUser).share();
  }
  const LoginResult login = RunLogin(std::move(loginPage), installed);
  // Never cut off half-way, however the login ended.
  if (installed.valid()) installed.wait();
  switch (login.end) {
    case LoginEnd::kQuitAsked:
    case LoginEnd::kPageLost:
      return LauncherEnd::kQuitAtLogin;
    case LoginEnd::kNewBuildStarted:
      return LauncherEnd::kNewBuildStarted;
    case LoginEnd::kLoggedIn:
      break;
  }
  // The login page has gone from the game host, and the game loads in its place.
  gameHost.LoadGame(login.gameAddress);
  RunMainWindow(login.gameAddress, gameHost);
  return LauncherEnd::kMainWindowClosed;
}
