#include "gamehost/game_host.h"

#include <csignal>
#include <glib-unix.h>
#include <gtk/gtk.h>

#include "base/game_hand_over.h"
#include "base/string_ids.h"
#include "gamehost/frame_watcher.h"
#include "gamehost/game_window.h"
#include "platform/child_channel.h"
#include "platform/own_resources.h"
#include "platform/web_session.h"

namespace {

bool ShowGame(std::int32_t frameWindow, const std::string& gameUrl, std::unique_ptr<GameView> view,
              std::function<void()> endAtOnce) {
  // Window ids travel as signed 32-bit numbers.
  const auto frame = static_cast<platform::WindowHandle>(static_cast<std::uint32_t>(frameWindow));
  if (!platform::WindowExists(frame)) return false;
  // Lives until the process ends.
  static GameWindow* window = new GameWindow(frame, gameUrl, std::move(view));
  if (!window->Create()) return false;
  StartFrameWatcher(frame, [] { window->AskToClose(); }, std::move(endAtOnce));
  // The desktop session ending closes the game as the launcher would, so the web session ends
  // normally and writes out what the game saved.
  for (const int request : {SIGTERM, SIGHUP}) {
    g_unix_signal_add(
        request,
        [](gpointer) -> gboolean {
          window->AskToClose();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
  window->Show();
  return !window->closeRequested();
}

// The standby's game between the launcher's two records: it loads once the address is in and the
// cookies have been read again, and shows once the main window is known too.
struct StandbyGame {
  std::unique_ptr<GameView> view;
  std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce;
  std::function<void()> endAtOnce;
  std::string gameUrl;
  bool loading = false;
  std::int32_t frameWindow = 0;

  void Load(const std::string& address) {
    gameUrl = address;
    // The store as this process read it at its start lacks the login.
    platform::ReloadSharedCookies([this] {
      view->Load(gameUrl);
      loading = true;
      ShowOnceReady();
    });
  }

  void ShowIn(std::int32_t frame) {
    frameWindow = frame;
    ShowOnceReady();
  }

  void ShowOnceReady() {
    if (!loading || frameWindow == 0) return;
    announce(frameWindow, gameUrl);
    if (!ShowGame(frameWindow, gameUrl, std::move(view), endAtOnce)) gtk_main_quit();
  }
};

}  // namespace

bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl, std::function<void()> endAtOnce) {
  return ShowGame(frameWindow, gameUrl, nullptr, std::move(endAtOnce));
}

bool WaitForTheLaunchersWordToBegin() {
  std::string record;
  return platform::ReceiveOnChannel(platform::kParentChannel, kGameHandOverEnd, record) && record.empty();
}

bool StartStandbyGameHost(std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce,
                          std::function<void()> endAtOnce) {
  // The view made now starts the engine's web process; the game then loads in it at once.
  static StandbyGame game{std::make_unique<GameView>(), std::move(announce), endAtOnce};
  game.view->WarmUp();
  // The game is on the platform whose page the login shows.
  platform::PrepareForLoadsFrom(platform::LoadResourceString(string_id::kGamePageAddress));
  WatchLauncherChannel(platform::kParentChannel,
                       {.gameAddress = [](const std::string& gameUrl) { game.Load(gameUrl); },
                        .frameWindow = [](std::int32_t frameWindow) { game.ShowIn(frameWindow); }},
                       std::move(endAtOnce));
  return true;
}
