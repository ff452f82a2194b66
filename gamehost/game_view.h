#pragma once
// The game host's browser view: a platform::WebView with the game's notices and one script of its
// own. Pages never open windows inside the program: the address goes to the user's default
// browser. Nor does the page itself leave the platform's sites (base/platform_sites.h): a top
// document from anywhere else, also at the end of a redirect, goes to the default browser instead,
// and the game stays; the page's frames go where they like. Every click on a link, or on anything
// inside a link, writes the trace line "单击事件:<address>", the address as a trace may show it
// (base/address_for_trace.h); the click itself goes on unchanged. A game page that cannot be loaded
// shows a page of the program's own with 重试; a crashed web process loads the page again once, and
// a second crash within a minute shows "游戏进程已退出，点击刷新重新载入". The page's dialogs show in
// the program's message box over the window given (gamehost/page_dialogs.h).
//
//   GameView view;
//   view.ShowDialogsOver(window);
//   window.PlaceChild(view.widget(), {0, 0, width, height});
//   view.Load(gameUrl);

#include <functional>
#include <memory>

#include "platform/engine/web_view.h"
#include "gamehost/page_dialogs.h"

class GameView : public platform::WebView {
 public:
  // `sharesProcessWith`: the login page's view, whose web process the game then runs in.
  explicit GameView(const platform::WebView* sharesProcessWith = nullptr);

  // From now on; before it the page's dialogs are declined unseen (the view is made ahead of any
  // window and loads no game before it has one).
  void ShowDialogsOver(platform::Dialog& window) { dialogs_ = std::make_unique<PageDialogs>(window); }
  // Hears when the page enters (true) or leaves its fullscreen.
  void OnPageFullScreen(std::function<void(bool entered)> changed) { fullScreenChanged_ = std::move(changed); }
  // Hears when a document of the game has finished loading.
  void OnDocumentLoaded(std::function<void()> loaded) { documentLoaded_ = std::move(loaded); }
  // Ends a dialog box that shows, as declined; true when one did (the page's call into it is still
  // to return).
  bool EndDialog() { return dialogs_ && dialogs_->EndShowing(); }

 private:
  std::unique_ptr<PageDialogs> dialogs_;
  std::function<void(bool entered)> fullScreenChanged_;
  std::function<void()> documentLoaded_;
};
