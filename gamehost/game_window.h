#pragma once
// The game host's only window: an XEmbed plug that the launcher's main window embeds below its
// title strip (or over its whole client area in fullscreen), holding the game's browser view.
// It announces itself to whoever embeds it, reloads the start address when asked and on F5, tells
// when the page enters or leaves its fullscreen, and ends the game host when it is asked to close.
//
//   GameWindow window({.announce = ..., .pageFullScreen = ...}, gameUrl);
//   window.Create();
//   window.Show();
//   gtk_main();

#include <functional>
#include <memory>
#include <string>

#include "gamehost/game_view.h"
#include "platform/window/dialog.h"

// Who embeds the game window, and how it is told.
struct GameWindowPeer {
  std::function<void(platform::WindowHandle gameWindow)> announce;
  std::function<void(platform::WindowHandle gameWindow, bool entered)> pageFullScreen;
};

class GameWindow : public platform::Dialog {
 public:
  // `view`: one made ahead and already loading `gameUrl`, its web process running; made here, and
  // the game loaded in it, when none is given.
  GameWindow(GameWindowPeer peer, std::string gameUrl, std::unique_ptr<GameView> view = nullptr);
  ~GameWindow() override;

  // Back to the start address, not to wherever the player has gone since.
  void Reload();
  // The embedder has given the window its place: all of the main window (`fillWindow`) or the
  // area below the strip. The window shows; leaving the fill ends the page's own fullscreen.
  void Fit(bool fillWindow);

  // The close came before the main loop ran: there is nothing left to run it for.
  bool closeRequested() const { return closeRequested_; }

 protected:
  void OnCreate() override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override;

 private:
  std::unique_ptr<GameView> view_;
  GameWindowPeer peer_;
  std::string gameUrl_;  // the start address, kept for reloads
  bool closeRequested_ = false;
};
