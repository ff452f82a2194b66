#pragma once
// The login screen: a borderless window showing the panel picture with its own transparency, with
// the login popup (login_popup.h) laid over it. It runs until the player has logged in, asked to
// quit, or the update check on the login's first page has handed over to a new build.
//
//   std::unique_ptr<LoginBrowser> page = StartLoginPage(gameHost);
//   std::shared_future<void> installed = std::async(std::launch::async, InstallForUser);
//   const LoginResult login = RunLogin(std::move(page), installed);
//   if (login.end == LoginEnd::kLoggedIn) ShowTheGame(login.gameAddress);

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"

class GameHostProcess;
class LoginBrowser;
class LoginPopup;

enum class LoginEnd {
  kLoggedIn,         // the page went for the game
  kQuitAsked,        // the player confirmed the close prompt
  kNewBuildStarted,  // the update check handed over: the launcher must end at once
};

struct LoginResult {
  LoginEnd end = LoginEnd::kQuitAsked;
  std::string gameAddress;  // kLoggedIn: exactly as the browser reported it, nothing decoded
};

// Starts loading the platform's login page, with this machine's identifier in its address, in
// `gameHost`'s engine, in a browser that no window holds yet.
std::unique_ptr<LoginBrowser> StartLoginPage(GameHostProcess& gameHost);

// Starts decoding the login screen's large pictures for the display's scale, so that they are ready
// when the screen is built.
void DecodeLoginScreenPicturesAhead();

// Shows the login screen with `page` until the login ends. The update check on the page's first
// document waits for `installed` (when it is valid): the per-user installation on its thread.
LoginResult RunLogin(std::unique_ptr<LoginBrowser> page, std::shared_future<void> installed = {});

class LoginScreen : public platform::Dialog {
 public:
  LoginScreen(std::unique_ptr<LoginBrowser> page, std::shared_future<void> installed);
  ~LoginScreen() override;

  // Runs the screen modally until the login ends.
  LoginResult Run();

  // Ends the login with `result`, taking away a close prompt that is still open. The first end
  // counts.
  void End(LoginResult result);

  // The close prompt, over `owner`; yes ends the login.
  void AskToQuit(platform::Dialog& owner);

 protected:
  void OnCreate() override;
  void OnCloseAsked() override { AskToQuit(*this); }

 private:
  static gboolean Mapped(GtkWidget* window, GdkEvent* event, LoginScreen* self);
  static gboolean Moved(GtkWidget* window, GdkEventConfigure* event, LoginScreen* self);
  static gboolean StateChanged(GtkWidget* window, GdkEventWindowState* event, LoginScreen* self);
  static gboolean Focused(GtkWidget* window, GdkEventFocus* event, LoginScreen* self);
  static void Hidden(GtkWidget* window, LoginScreen* self);

  std::unique_ptr<LoginBrowser> page_;  // until the popup takes it
  std::shared_future<void> installed_;
  platform::SurfacePtr panelPicture_;
  std::unique_ptr<LoginPopup> popup_;
  std::vector<platform::Dialog*> openPrompts_;  // close prompts being asked, the newest last
  bool ended_ = false;
  LoginResult result_;
};
