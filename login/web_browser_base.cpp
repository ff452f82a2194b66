/*
 * Places a web view in a host dialog and passes its navigation and load events to virtual hooks.
 * The rectangle may be set before or after activation: SetObjectRect only stores it until
 * InPlaceActivate has succeeded, and from then on ApplyRect moves the widget at once.
 */
#include "login/web_browser_base.h"

#include <gtk/gtk.h>

#include "platform/window/dialog.h"

CWebBrowserBase::CWebBrowserBase()
    : m_webView({"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。"},
                {.cancelNavigation =
                     [this](const std::string& address) {
                       // Stays false unless the hook sets it, so a subclass that does nothing lets
                       // the navigation go ahead.
                       bool cancel = false;
                       OnBeforeNavigate2(address, &cancel);
                       return cancel;
                     },
                 .documentComplete = [this](const std::string& address) { OnDocumentComplete(address); }}) {}

CWebBrowserBase::~CWebBrowserBase() = default;

bool CWebBrowserBase::InPlaceActivate() {
  platform::Dialog* host = GetHostWindow();
  // Without a host that has a native window nothing is changed, so the call can be repeated later.
  if (host == nullptr || host->handle() == 0) return false;
  if (m_rcObject.IsEmpty()) m_rcObject = {0, 0, host->Width(), host->Height()};
  if (m_bInPlaceActive) return true;
  m_bInPlaceActive = true;
  ApplyRect();
  return true;
}

bool CWebBrowserBase::SetObjectRect(const BrowserRect& rect) {
  m_rcObject = rect;
  if (m_bInPlaceActive) ApplyRect();
  return true;
}

// Runs only once m_bInPlaceActive is set, which needs a host; that is why the host is not tested
// for null here.
void CWebBrowserBase::ApplyRect() {
  GtkWidget* widget = m_webView.widget();
  platform::Dialog* host = GetHostWindow();
  if (m_rcObject.IsEmpty()) {
    gtk_widget_hide(widget);
  } else {
    host->PlaceChild(widget, {m_rcObject.left, m_rcObject.top, m_rcObject.Width(), m_rcObject.Height()});
    gtk_widget_show(widget);
  }
  // A host cut to its own pixels (a colour key) must take in or leave out the browser.
  host->RefreshShape();
}

bool CWebBrowserBase::Navigate(const std::string& address) {
  m_strUrl = address;
  m_webView.Load(address);
  return true;
}

GtkWidget* CWebBrowserBase::GetIEServerWindow() const { return m_webView.widget(); }
