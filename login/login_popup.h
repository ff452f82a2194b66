#pragma once
// The interactive layer of the login screen: a borderless window laid exactly over the login
// panel, cut away everywhere (colour key) except for the login page's browser and two skinned
// buttons, minimise and close. It takes the login page's browser while the page loads and shows
// the page once its first document is in; that document starts the update check beside the page,
// with a progress bar under the panel. A navigation to the game address ends the login with that
// address: a check still running is dropped first, and ends within about a second, unless it has
// already begun to start a new build, which then takes over.

#include <gtk/gtk.h>
#include <future>
#include <memory>
#include <optional>
#include <string>

#include "login/background_update_check.h"
#include "login/login_browser.h"
#include "login/update_progress_bar.h"
#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/skin_button.h"

class LoginScreen;

class LoginPopup : public platform::Dialog {
 public:
  // Tiled over the whole window.
  static constexpr std::uint32_t kBackgroundBitmap = 318;

  // Owned by the login screen, which it follows, minimises and ends; shows `browser`'s page.
  // The update check waits for `installed` (when it is valid).
  LoginPopup(LoginScreen& panel, std::unique_ptr<LoginBrowser> browser, std::shared_future<void> installed);
  ~LoginPopup() override;

  // Lays the popup over the panel's top-left corner, on top of it, and shows it.
  void FollowPanel();

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  void OnCloseAsked() override;

 private:
  void OnDocumentLoaded();
  void OnLoggedIn(const std::string& gameAddress);
  void StartUpdateCheck();
  void OnUpdateChecked(UpdateOutcome outcome);
  bool ForwardToBrowser(const GdkEventKey& key);
  static gboolean Configured(GtkWidget* widget, GdkEventConfigure* event, LoginPopup* self);

  LoginScreen& panel_;
  GdkPoint followed_{G_MININT, G_MININT};  // where the panel was when the popup last followed it
  SkinButton minimize_;
  SkinButton close_;
  platform::SurfacePtr background_;  // tiled over the whole window
  std::unique_ptr<LoginBrowser> browser_;
  std::shared_future<void> installed_;
  bool updateCheckStarted_ = false;
  std::unique_ptr<BackgroundUpdateCheck> updateCheck_;  // while the check runs
  std::optional<UpdateProgressBar> progressBar_;       // while the check runs
  std::optional<std::string> gameAddress_;              // a login while the check ran
  GtkWindowGroup* windowGroup_ = nullptr;
};
