#include "app/role_dispatch.h"

#include <csignal>
#include <cstdlib>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include "app/launch_arguments.h"
#include "app/launcher.h"
#include "app/sync_cookie_import.h"
#include "app/uninstall.h"
#include "app/update_apply.h"
#include "base/app_paths.h"
#include "base/game_host_process.h"
#include "base/platform_sites.h"
#include "gamehost/game_host.h"
#include "gamehost/launcher_link.h"
#include "install/stale_copy_hand_over.h"
#include "platform/packet_link.h"
#include "platform/process.h"
#include "platform/registry_store.h"
#include "platform/start_report.h"
#include "platform/engine/web_drawing.h"
#include "platform/engine/web_engine.h"
#include "platform/engine/web_sandbox.h"
#include "platform/engine/web_session.h"
#include "platform/window/x11_backend.h"

namespace {

// What every process does first. Without a display the roles that need no window still run.
void SetUpProcess(StartRole role) {
  // Its answer comes while GTK starts, ready for the web session's first use. Only the launcher's
  // game host runs the engine at once; any other user of the session asks as it makes it.
  if (role == StartRole::kGameHostStandby) platform::BeginWebSandboxCheck();
  platform::UseX11Backend();
  platform::StartGtkForWebDrawing();
  platform::SetRegistryKey("NurvoVeltrisk");
  platform::SetWebSessionFolders({WebDataFolder(), WebCacheFolder()});
}

// The normal end of every role: what the pages saved is written out before the process ends.
int EndNormally() {
  platform::EndWebSession();
  return 0;
}

// The desktop session ending (or anyone asking the process to end) ends it the normal way.
gboolean EndOnRequest(gpointer) {
  platform::EndWebSession();
  platform::ExitProcessNow();
  return G_SOURCE_REMOVE;
}

// How the launcher's end ends the process.
int EndLauncher(LauncherEnd end) {
  switch (end) {
    case LauncherEnd::kMainWindowClosed:
      break;
    case LauncherEnd::kQuitAtLogin:
      // The update check may still run on its thread: nothing waits for it.
      platform::EndWebSession();
      platform::ExitProcessNow();
    case LauncherEnd::kNewBuildStarted:
      // At once: the new build replaces the installed file now, and starts the next launcher.
      platform::ExitProcessNow();
  }
  return EndNormally();
}

// The game host or the launcher, by the launch arguments of `commandLine`.
// `gameHost`: the launcher's, which may have been started already.
int RunFromLaunchArguments(const std::string& commandLine, GameHostProcess& gameHost,
                           LauncherCopy copy = LauncherCopy::kAnyCopy) {
  const LaunchArguments arguments = ParseLaunchArguments(commandLine);
  const bool isGameHost = arguments.frameWindow != 0;
  platform::DebugTrace(
      RoleTraceLine(isGameHost ? "game-host" : "launcher", arguments.frameWindow, arguments.gameUrl));
  // A copy older than the installed build runs that build instead, with the cookies still to hand.
  if (!isGameHost && HandOverToNewerInstalledBuild()) return EndNormally();
  if (isGameHost) {
    if (arguments.importCookies) ImportSyncCookiesFrom(SyncFilePath(), GameSiteAddress());
    if (StartGameHost(arguments.frameWindow, arguments.gameUrl, platform::ExitProcessNow)) gtk_main();
    return EndNormally();
  }
  for (const int request : {SIGTERM, SIGHUP}) g_unix_signal_add(request, EndOnRequest, nullptr);
  // The launcher runs no engine: its game host sets the cookies.
  return EndLauncher(RunLauncher(copy, arguments.importCookies ? TakeSyncCookieLine() : std::string(), gameHost));
}

// Whether `commandLine` starts the launcher on a display (not a game host by its command line).
bool StartsTheLauncher(const std::string& commandLine) {
  const char* display = std::getenv("DISPLAY");
  return ParseLaunchArguments(commandLine).frameWindow == 0 && display != nullptr && *display != '\0';
}

}  // namespace

int RunRole(const std::string& commandLine) {
  // Before any thread: the report's name leaves the environment every later child inherits.
  platform::TakeStartReport();
  const StartRole role = SelectStartRole(commandLine);
  // The launcher's game host, the program's engine, is the slowest part of its start: it starts
  // before anything else, the launcher's own toolkit included, which then comes up beside it.
  GameHostProcess gameHost;
  if (role == StartRole::kLaunchArguments && StartsTheLauncher(commandLine)) {
    gameHost.Start();
    gameHost.Begin();
  }
  int launcherLink = -1;
  if (role == StartRole::kGameHostStandby) {
    platform::DebugTrace(RoleTraceLine("game-host", 0, ""));
    launcherLink = platform::TakeParentLink();
    // The engine's libraries load while the launcher starts; nothing is brought up before the
    // launcher's word: a launcher that ends first ends it here.
    if (const std::string error = platform::LoadWebEngine(); !error.empty()) {
      platform::DebugTrace("veltrisk: " + error);
      return 127;
    }
    if (!WaitForTheLaunchersWordToBegin(launcherLink)) return 0;
  }
  SetUpProcess(role);
  // Whoever started this program to replace another waits for this word.
  platform::ReportStartStage(platform::StartStage::kRunning);
  switch (role) {
    case StartRole::kUpdateApply:
      platform::DebugTrace(RoleTraceLine("update-apply", 0, ""));
      // The replaced program, once it runs, is the launcher; otherwise this process goes on as one,
      // without installing itself.
      if (commandLine == "-d") return RunFromLaunchArguments(commandLine, gameHost);
      if (ApplyUpdate(commandLine)) platform::ExitProcessNow();
      return RunFromLaunchArguments(commandLine, gameHost, LauncherCopy::kUnappliedNewBuild);
    case StartRole::kUninstallConfirm:
      platform::DebugTrace(RoleTraceLine("uninstall-confirm", 0, ""));
      ConfirmUninstall();
      return EndNormally();
    case StartRole::kUninstallWorker:
      platform::DebugTrace(RoleTraceLine("uninstall-worker", 0, ""));
      RunUninstallWorker(commandLine);
      return EndNormally();
    case StartRole::kGameHostStandby:
      // The trace shows the address the game host loads, once it has it.
      if (StartLinkedGameHost(
              launcherLink,
              [](std::int32_t frameWindow, const std::string& gameUrl) {
                platform::DebugTrace(RoleTraceLine("game-host", frameWindow, gameUrl));
              },
              platform::ExitProcessNow)) {
        gtk_main();
      }
      return EndNormally();
    case StartRole::kLaunchArguments:
      break;
  }
  return RunFromLaunchArguments(commandLine, gameHost);
}
