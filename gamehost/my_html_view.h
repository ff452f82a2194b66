#pragma once
// The browser view of the game host: a WebKit view on the shared web session (so it sees the
// login's cookies). Pages never open windows inside the program: the address goes to the user's
// default browser. Every click on a link, or on anything inside a link, writes the trace line
// "单击事件:<address>"; the click itself goes on unchanged. A game page that cannot be loaded
// shows a page of the program's own with 重试; a crashed web process loads the page again once,
// and a second crash within a minute shows "游戏进程已退出，点击刷新重新载入".
//
//   CMyHtmlView view;
//   window.PlaceChild(view.widget(), 0, 0, width, height);
//   view.Navigate(gameUrl);

#include <string>

#include "platform/web_view.h"

class CMyHtmlView {
 public:
  CMyHtmlView();
  CMyHtmlView(const CMyHtmlView&) = delete;
  CMyHtmlView& operator=(const CMyHtmlView&) = delete;

  GtkWidget* widget() const { return m_webView.widget(); }
  void Navigate(const std::string& address) { m_webView.Load(address); }

 private:
  platform::WebView m_webView;
};
