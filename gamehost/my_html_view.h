#pragma once
// The browser view of the game host: a WebKit view on the shared web session (so it sees the
// login's cookies). Pages never open windows inside the program: the address goes to the user's
// default browser. Every click on a link, or on anything inside a link, writes the trace line
// "单击事件:<address>"; the click itself goes on unchanged.
//
//   CMyHtmlView view;
//   window.PlaceChild(view.widget(), 0, 0, width, height);
//   view.Navigate(gameUrl);

#include <string>

typedef struct _GtkWidget GtkWidget;
typedef struct _WebKitWebView WebKitWebView;

class CMyHtmlView {
 public:
  CMyHtmlView();
  ~CMyHtmlView();
  CMyHtmlView(const CMyHtmlView&) = delete;
  CMyHtmlView& operator=(const CMyHtmlView&) = delete;

  GtkWidget* widget() const;
  void Navigate(const std::string& address);

 private:
  WebKitWebView* m_pWebView;
};
