#pragma once
// The game host's browser view: a platform::WebView with the game's notices and one script of its
// own. Pages never open windows inside the program: the address goes to the user's default
// browser. Every click on a link, or on anything inside a link, writes the trace line
// "单击事件:<address>"; the click itself goes on unchanged. A game page that cannot be loaded
// shows a page of the program's own with 重试; a crashed web process loads the page again once,
// and a second crash within a minute shows "游戏进程已退出，点击刷新重新载入".
//
//   GameView view;
//   window.PlaceChild(view.widget(), {0, 0, width, height});
//   view.Load(gameUrl);

#include "platform/web_view.h"

class GameView : public platform::WebView {
 public:
  GameView();
};
