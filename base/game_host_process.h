#pragma once
// The launcher's game host: the second process of this executable, the one that runs the browser
// engine and shows the game, and the link to it (base/game_link.h). This object owns both, for the
// launcher's whole life. The process is started as the launcher starts, so that loading its
// libraries runs while the launcher leaves a processor free; it brings up its toolkit and engine
// at Begin, shows the login page at ShowLogin (in a window the login popup embeds, the launcher
// deciding every navigation), loads the game at LoadGame and shows it at ShowGame. A game host
// started anew gets the same messages at once (the login page while the login goes on), so no game
// address is ever on a command line, which every local user can read.
//
// When the game host ends by itself (killed, crashed), a new one is started at once and handed
// what the last one had; when that one ends within a minute too, the object gives up and says so
// (GameEvents::ended), and Restart tries again. When the launcher ends, however it ends, the game
// host reads the link's end and ends too.
//
// User-interface thread, but for the function CacheClearer answers.
//
//   GameHostProcess host;
//   host.Start();  host.Begin();             // as the launcher starts
//   host.ShowLogin(loginAddress, {...});     // the login page loads at once
//   host.EndLogin();  host.LoadGame(address);  // the login has ended
//   host.ShowGame(mainWindow, {...});        // the main window exists
//   host.Fit(false);  host.Reload();  host.Close();

#include <chrono>
#include <functional>
#include <glib.h>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/game_link.h"
#include "platform/process.h"
#include "platform/window/window_message.h"

// What the launcher's command line for its game host ends in; only the launcher writes it.
inline constexpr std::string_view kStandbySwitch = "-standbyHost";

class GameHostProcess {
 public:
  struct GameEvents {
    std::function<void(platform::WindowHandle gameWindow)> windowShown;  // to embed
    std::function<void(bool entered)> pageFullScreen;
    std::function<void()> ended;  // gone twice within a minute: no game shows until Restart
  };

  struct LoginEvents {
    std::function<void(platform::WindowHandle loginWindow)> windowShown;  // to embed
    // The login page or a frame of it is about to go to `address`: true lets it.
    std::function<bool(const std::string& address)> navigation;
    std::function<void(const std::string& address)> documentLoaded;
  };

  GameHostProcess();
  ~GameHostProcess();
  GameHostProcess(const GameHostProcess&) = delete;
  GameHostProcess& operator=(const GameHostProcess&) = delete;

  // Starts the process, which waits for Begin; false when it could not be started.
  bool Start();
  void Begin();
  // Once; later calls change nothing.
  void ShowLogin(const std::string& address, LoginEvents events);
  // The login page goes; its events are heard no more.
  void EndLogin();
  // Once; later calls change nothing.
  void LoadGame(const std::string& address);
  void ShowGame(platform::WindowHandle mainWindow, GameEvents events);
  // A new game host after `ended`, handed everything the last one had.
  void Restart();

  void Reload();
  void Fit(bool fillWindow);
  // Ends the game host and waits until it has taken that in, then a little more, so that it has
  // ended before the launcher goes on. Its end is no news from here.
  void Close();

  // Empties the game host's caches and waits for its answer; false when none came. Callable from
  // any thread, also after this object is gone (it then answers false).
  std::function<bool()> CacheClearer() const;

  // The running game host's process; 0 while there is none.
  platform::ProcessId process() const { return process_; }
  // Whether `window` is a window to embed of the running game host, not any other window of its
  // process.
  bool IsItsPlug(platform::WindowHandle window) const;

 private:
  struct Shared;  // what CacheClearer's callers share with the link's reader

  bool StartProcess();
  void Send(const ToGameHost& message);
  static gboolean LinkReadable(gint fd, GIOCondition condition, gpointer self);
  void Take(const ToLauncher& message);
  void OnEnded();
  void Forget();

  std::shared_ptr<Shared> shared_;
  platform::ProcessId process_ = 0;
  guint watch_ = 0;
  std::chrono::steady_clock::time_point startedAt_{};
  bool startedAgain_ = false;  // the running host replaced one that ended by itself
  // What every game host is handed, kept for the next one.
  bool begun_ = false;
  std::optional<std::string> loginAddress_;  // while the login goes on
  LoginEvents loginEvents_;
  bool loginShown_ = false;
  std::optional<std::string> gameAddress_;
  platform::WindowHandle mainWindow_ = 0;
  GameEvents events_;
  bool closing_ = false;
};
