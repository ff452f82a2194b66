#pragma once
// The main window's game area: the client area below the title strip (all of it in fullscreen),
// where the game host's window shows, embedded. It has the launcher's game host show the game,
// takes in the window the game host announces (only a plug of that process), keeps the game window
// told of its place, reloads the game, and when the game host has ended twice within a minute
// (base/game_host_process.h) shows the notice "游戏进程已退出，点击刷新重新载入" until the game is
// started again.
//
//   GameArea gameArea_{*this, gameHost, pageFullScreen};
//   gameArea_.Start(gameUrl);            // in the window's OnCreate
//   gameArea_.Fit(width, height, fill);  // after every size or mode change
//   gameArea_.Close();                   // the launcher ends

#include <functional>
#include <memory>
#include <string>

#include "base/game_host_process.h"
#include "platform/window/dialog.h"
#include "platform/window/embedding.h"

class GameArea {
 public:
  // `pageFullScreen`: the game page entered (true) or left its fullscreen.
  GameArea(platform::Dialog& window, GameHostProcess& gameHost, std::function<void(bool entered)> pageFullScreen);

  // Makes the area below the strip of a client area `width` x `height` and has the game host show
  // the game it loads; the game shows once its window is announced.
  void Start(int width, int height);
  // Places the area in a client area `width` x `height`: below the strip, or all of it when
  // `fill`; the game window is told.
  void Fit(int width, int height, bool fill);
  // Loads the game address again; starts a new game host when the last one has ended.
  void Reload();
  // Starts a new game host when the last one has ended; nothing otherwise.
  void RestartIfEnded();
  // Ends the game host, as the launcher ends: waits until it has taken that in.
  void Close();

  // The game host's window, 0 while none has shown or after its host has ended.
  platform::WindowHandle gameWindow() const { return gameWindow_; }
  // Empties the game host's caches, from any thread (base/game_host_process.h).
  std::function<bool()> CacheClearer() const { return gameHost_.CacheClearer(); }
  // The game (its window, inside the area) has the keyboard focus.
  bool HasFocus() const;
  // Paints the ground while no game window shows, and the notice while the game host has ended.
  void Paint(cairo_t* cr);

 private:
  void Embed(platform::WindowHandle gameWindow);
  // The game host's window left the socket while the launcher goes on: the process has ended.
  void OnGameWindowGone();
  void OnGameHostEnded();
  void Restart();

  platform::Dialog& window_;
  GameHostProcess& gameHost_;
  std::function<void(bool entered)> pageFullScreen_;
  std::unique_ptr<platform::EmbeddingSocket> socket_;  // made with the window
  platform::WindowHandle gameWindow_ = 0;
  bool ended_ = false;    // the area shows the notice until the game is started again
  bool closing_ = false;  // the launcher is ending: the game host's end is no news
  GdkRectangle area_{0, 0, 0, 0};
};
