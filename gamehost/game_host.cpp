#include "gamehost/game_host.h"

#include <csignal>
#include <glib-unix.h>
#include <gtk/gtk.h>
#include <thread>

#include "base/game_window_messages.h"
#include "base/platform_sites.h"
#include "base/string_ids.h"
#include "gamehost/cookie_line_import.h"
#include "gamehost/frame_watcher.h"
#include "gamehost/game_window.h"
#include "gamehost/launcher_link.h"
#include "gamehost/login_window.h"
#include "gamehost/session_caches.h"
#include "platform/own_resources.h"
#include "platform/engine/web_session.h"

namespace {

// Lives until the process ends; nothing until the game shows.
GameWindow* g_window = nullptr;

// Makes the game window, then shows it; `beforeShowing` runs between the two.
bool ShowGame(GameWindowPeer peer, const std::string& gameUrl, std::unique_ptr<GameView> view,
              const std::function<void()>& beforeShowing = [] {}) {
  g_window = new GameWindow(std::move(peer), gameUrl, std::move(view));
  beforeShowing();
  if (!g_window->Create()) return false;
  // The desktop session ending closes the game as the launcher would, so the web session ends
  // normally and writes out what the game saved.
  for (const int request : {SIGTERM, SIGHUP}) {
    g_unix_signal_add(
        request,
        [](gpointer) -> gboolean {
          g_window->AskToClose();
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
  g_window->Show();
  return !g_window->closeRequested();
}

// The launcher's login page and game: the login shows at once; the game loads once its address is
// in, in the login page's web process, and shows once the main window is known too.
struct LinkedGame {
  std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce;
  std::unique_ptr<GameView> view;
  std::unique_ptr<LoginWindow> login;
  bool loginEnded = false;
  bool gameLoaded = false;
  std::string gameUrl;
  bool loading = false;
  platform::WindowHandle mainWindow = 0;

  void Take(const ToGameHost& message) {
    if (const auto* showLogin = std::get_if<game_link::ShowLogin>(&message)) {
      if (login) return;
      login = std::make_unique<LoginWindow>(showLogin->address, [this] { MakeGameViewAhead(); });
      if (login->Create()) login->Show();
    } else if (std::holds_alternative<game_link::EndLogin>(message)) {
      // Its view stays until the game has loaded: the game takes over its web process, which
      // would end with the last view in it, and ending the page meanwhile would hold the game up.
      loginEnded = true;
      if (login) login->Hide();
      if (gameLoaded) login.reset();
    } else if (const auto* load = std::get_if<game_link::LoadGame>(&message)) {
      if (gameUrl.empty()) Load(load->address);
    } else if (const auto* show = std::get_if<game_link::ShowGame>(&message)) {
      if (mainWindow == 0) ShowIn(show->mainWindow);
    } else if (std::holds_alternative<game_link::ClearCaches>(message)) {
      // The launcher's 清除缓存 empties the session's caches. Off this thread: waiting here for the
      // engine would run the loop, and the next message, inside this one.
      std::thread([] { SendToLauncher(game_link::CachesCleared{ClearSessionCaches()}); }).detach();
    } else if (std::holds_alternative<game_link::Close>(message)) {
      SendToLauncher(game_link::Closing{});
      Close();
    } else if (g_window != nullptr) {
      if (std::holds_alternative<game_link::Reload>(message)) g_window->Reload();
      if (const auto* fit = std::get_if<game_link::Fit>(&message)) g_window->Fit(fit->fillWindow);
    }
  }

  // Before the game shows there is nothing to write out.
  static void Close() {
    if (g_window != nullptr) {
      g_window->AskToClose();
    } else if (gtk_main_level() > 0) {
      gtk_main_quit();
    }
  }

  // Once the login page is in, the game's view is readied in its web process while the player logs
  // in, so the game loads at once.
  void MakeGameViewAhead() {
    if (view || !login) return;
    view = std::make_unique<GameView>(login->view());
    view->WarmUp();
  }

  // The login's cookies are in this process's web session already.
  void Load(const std::string& address) {
    gameUrl = address;
    if (!view) view = std::make_unique<GameView>(login ? login->view() : nullptr);
    view->OnDocumentLoaded([this] {
      gameLoaded = true;
      if (loginEnded) login.reset();
    });
    view->Load(gameUrl);
    loading = true;
    ShowOnceReady();
  }

  void ShowIn(platform::WindowHandle window) {
    mainWindow = window;
    ShowOnceReady();
  }

  void ShowOnceReady() {
    if (!loading || mainWindow == 0) return;
    announce(static_cast<std::int32_t>(mainWindow), gameUrl);
    const GameWindowPeer launcher{
        .announce = [](platform::WindowHandle gameWindow) { SendToLauncher(game_link::GameWindowShown{gameWindow}); },
        .pageFullScreen = [](platform::WindowHandle, bool entered) { SendToLauncher(game_link::PageFullScreen{entered}); }};
    if (!ShowGame(launcher, gameUrl, std::move(view))) gtk_main_quit();
  }
};

}  // namespace

bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl, std::function<void()> endAtOnce) {
  // Window ids travel as signed 32-bit numbers.
  const auto frame = static_cast<platform::WindowHandle>(static_cast<std::uint32_t>(frameWindow));
  if (!platform::WindowExists(frame)) return false;
  const GameWindowPeer frameWindowPeer{
      .announce = [frame](platform::WindowHandle gameWindow) { AnnounceGameWindow(frame, gameWindow); },
      .pageFullScreen = [frame](platform::WindowHandle gameWindow,
                                bool entered) { ReportPageFullScreen(frame, gameWindow, entered); }};
  // What the main window sends, accepted before the window announces itself; nothing else from
  // another program reaches the game.
  const auto acceptMessages = [] {
    AcceptAsGameWindow(*g_window, {.reload = [] { g_window->Reload(); },
                                   .fit = [](bool fillWindow) { g_window->Fit(fillWindow); },
                                   .clearCaches = [] { return ClearSessionCaches(); },
                                   .close = [] { g_window->AskToClose(); }});
  };
  if (!ShowGame(frameWindowPeer, gameUrl, nullptr, acceptMessages)) return false;
  StartFrameWatcher(frame, [] { g_window->AskToClose(); }, std::move(endAtOnce));
  return true;
}

bool StartLinkedGameHost(int link, std::function<void(std::int32_t frameWindow, const std::string& gameUrl)> announce,
                         std::function<void()> endAtOnce) {
  static LinkedGame game{std::move(announce)};
  // The game is on the platform whose page the login shows.
  platform::PrepareForLoadsFrom(platform::LoadResourceString(string_id::kGamePageAddress));
  ReadLauncherLink(
      link, [](const ToGameHost& message) { game.Take(message); },
      [](const std::string& cookieLine) { ImportCookieLine(GameSiteAddress(), cookieLine); },
      [] { LinkedGame::Close(); }, std::move(endAtOnce));
  return true;
}
