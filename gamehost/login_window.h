#pragma once
// The login page as the game host shows it: an XEmbed plug that the launcher's login popup embeds
// in its page's place, holding the login page's browser view on the program's one web session, so
// the game that follows finds the login's cookies in it. The launcher decides what the page may do
// (gamehost/launcher_link.h): every navigation of the page and of its frames waits for its answer,
// and every finished document is told. The page's dialogs show in the program's message box once
// the window is embedded; before, nothing of the login is on screen and they are declined unseen.
// Space and Escape reach the page only while its input method composes (Space commits a
// candidate, Escape drops the composition): otherwise they do nothing, as on the rest of the login.
//
//   LoginWindow window(loginAddress);
//   window.Create();
//   window.Show();

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/web_view.h"
#include "platform/window/dialog.h"
#include "gamehost/page_dialogs.h"

class LoginWindow : public platform::Dialog {
 public:
  // `firstDocumentLoaded`: the page's first document is in (the page then waits for the player).
  LoginWindow(std::string address, std::function<void()> firstDocumentLoaded);
  ~LoginWindow() override;

  // The login page's view, once the window is made.
  const platform::WebView* view() const { return view_ ? &*view_ : nullptr; }

 protected:
  void OnCreate() override;
  void OnLayoutSettled(int width, int height) override;
  bool OnKeyPress(const GdkEventKey& key) override;
  // Only the launcher ends the login.
  void OnCloseAsked() override {}

 private:
  platform::PageDialogAnswer ShowPageDialog(const platform::PageDialog& dialog);
  void DocumentComplete(const std::string& address);

  std::string address_;
  std::function<void()> firstDocumentLoaded_;  // until it has run
  std::optional<PageDialogs> dialogs_;  // once the window is embedded
  std::optional<platform::WebView> view_;
};
