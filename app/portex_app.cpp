#include "app/portex_app.h"

#include <csignal>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include "app/launch_arguments.h"
#include "app/sync_cookie_import.h"
#include "app/uninstall.h"
#include "app/update_apply.h"
#include "gamehost/game_host.h"
#include "install/stale_copy_hand_over.h"
#include "mainwindow/main_window.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "platform/web_session.h"

namespace {

// The desktop session ending (or anyone asking the process to end) ends it the normal way, so
// what the pages saved is written out first.
gboolean EndOnRequest(gpointer) {
  platform::EndWebSession();
  platform::ExitProcessNow();
  return G_SOURCE_REMOVE;
}

}  // namespace

bool CPortex_ZVApp::InitInstance() {
  // Every window of the program is an X11 window (embedding, hotkeys and window messages rely on
  // it). Without a display the roles that need no window still run.
  gdk_set_allowed_backends("x11");
  gtk_init_check(nullptr, nullptr);
  platform::SetRegistryKey("NurvoVeltrisk");

  const std::string commandLine = platform::RawCommandLine();
  switch (SelectStartRole(commandLine)) {
    case StartRole::kUpdateApply:
      platform::DebugTrace(RoleTraceLine("update-apply", 0, ""));
      // Returns only when nothing was applied; the process then goes on as a launcher.
      if (commandLine != "-d") ApplyUpdate(commandLine);
      return StartFromLaunchArguments(commandLine);
    case StartRole::kUninstallConfirm:
      platform::DebugTrace(RoleTraceLine("uninstall-confirm", 0, ""));
      ConfirmUninstall();
      return false;
    case StartRole::kUninstallWorker:
      platform::DebugTrace(RoleTraceLine("uninstall-worker", 0, ""));
      RunUninstallWorker(commandLine);
      return false;
    case StartRole::kGameHostStandby:
      platform::DebugTrace(RoleTraceLine("game-host", 0, ""));
      // The trace shows the address the game host loads, once it has it.
      return StartStandbyGameHost([](std::int32_t frameWindow, const std::string& gameUrl) {
        platform::DebugTrace(RoleTraceLine("game-host", frameWindow, gameUrl));
      });
    case StartRole::kLaunchArguments:
      break;
  }
  return StartFromLaunchArguments(commandLine);
}

bool CPortex_ZVApp::StartFromLaunchArguments(const std::string& commandLine) {
  const LaunchArguments arguments = ParseLaunchArguments(commandLine);
  const bool gameHost = arguments.frameWindow != 0;
  platform::DebugTrace(
      RoleTraceLine(gameHost ? "game-host" : "launcher", arguments.frameWindow, arguments.gameUrl));
  // A copy older than the installed build runs that build instead, with the cookies still to hand.
  if (!gameHost && HandOverToNewerInstalledBuild()) return false;
  if (arguments.importCookies) ImportSyncCookies();
  if (gameHost) return StartGameHost(arguments.frameWindow, arguments.gameUrl);
  for (const int request : {SIGTERM, SIGHUP}) g_unix_signal_add(request, EndOnRequest, nullptr);
  RunLauncher();
  return false;
}

int CPortex_ZVApp::ExitInstance() {
  // What the pages saved is written out before the process ends.
  platform::EndWebSession();
  return 0;
}
