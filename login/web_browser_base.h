#pragma once
// An embedded web browser (a WebKit view on the shared web session) placed into a host window at
// a rectangle, with three hooks for subclasses: the host, a finished document, and a navigation
// about to start (which the hook may cancel). Requests for new windows never open one inside the
// program: http and https addresses go to the user's default browser. A page that cannot be
// loaded, or whose web process crashed twice within a minute, gives way to a page of the
// program's own with 重试 (a first crash just loads the page again).
//
// The host is a window of the program: the browser is one of its children, at its rectangle in
// the host's client coordinates.

#include <string>

#include "platform/web_view.h"

namespace platform {
class Dialog;
}

struct BrowserRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int Width() const { return right - left; }
  int Height() const { return bottom - top; }
  bool IsEmpty() const { return Width() <= 0 || Height() <= 0; }
};

class CWebBrowserBase {
 public:
  CWebBrowserBase();
  virtual ~CWebBrowserBase();
  CWebBrowserBase(const CWebBrowserBase&) = delete;
  CWebBrowserBase& operator=(const CWebBrowserBase&) = delete;

  // Shows the browser in the host at its rectangle (the host's whole area when none was set).
  bool InPlaceActivate();
  // Moves and sizes the browser; an empty rectangle collapses it to nothing.
  bool SetObjectRect(const BrowserRect& rect);
  bool Navigate(const std::string& address);
  // The widget that takes the page's keyboard input.
  GtkWidget* GetIEServerWindow() const;
  // Hands a key press to the page's input method while it composes (platform/web_view.h).
  bool FilterComposingKey(const GdkEventKey& key) const { return m_webView.FilterComposingKey(key); }

  WebKitWebView* view() const { return m_webView.engineView(); }
  const BrowserRect& objectRect() const { return m_rcObject; }

 protected:
  virtual platform::Dialog* GetHostWindow() { return nullptr; }
  // The page has finished loading.
  virtual void OnDocumentComplete(const std::string&) {}
  // A navigation of the page or one of its frames is about to start; set *cancel to stop it.
  virtual void OnBeforeNavigate2(const std::string&, bool*) {}

  BrowserRect m_rcPage;  // a rectangle for subclasses
  std::string m_strUrl;  // the last address given to Navigate

 private:
  void ApplyRect();

  platform::WebView m_webView;
  BrowserRect m_rcObject;
  bool m_bInPlaceActive = false;
};
