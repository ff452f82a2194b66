#pragma once
// The game host's only window: an XEmbed plug that the launcher's main window embeds below its
// title strip (or over its whole client area in fullscreen), holding the game's browser view.
// It announces itself to the main window, reloads the start address when the main window asks and
// on F5, and ends the game host when it is asked to close (base/game_window_messages.h).
//
//   GameWindow window(frameWindow, gameUrl);
//   window.Create();
//   window.Show();
//   gtk_main();

#include <memory>
#include <string>

#include "gamehost/game_view.h"
#include "platform/window/dialog.h"

class GameWindow : public platform::Dialog {
 public:
  // `view`: one made ahead and already loading `gameUrl`, its web process running; made here, and
  // the game loaded in it, when none is given.
  GameWindow(platform::WindowHandle frameWindow, std::string gameUrl, std::unique_ptr<GameView> view = nullptr);
  ~GameWindow() override;

  // The close came before the main loop ran: there is nothing left to run it for.
  bool closeRequested() const { return closeRequested_; }

 protected:
  void OnCreate() override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override;

 private:
  // Back to the start address, not to wherever the player has gone since.
  void Reload();

  std::unique_ptr<GameView> view_;
  platform::WindowHandle frameWindow_;
  std::string gameUrl_;  // the start address, kept for reloads
  bool closeRequested_ = false;
};
