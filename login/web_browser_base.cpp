#include "login/web_browser_base.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/default_browser.h"
#include "platform/web_drawing.h"
#include "platform/web_session.h"
#include "platform/web_view_recovery.h"
#include "platform/window/dialog.h"

namespace {

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer self);
void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

// A script's window.open asks for a view directly: the address goes out and no view is made.
GtkWidget* OnCreateView(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  if (uri != nullptr) platform::OpenInDefaultBrowser(uri);
  return nullptr;
}

}  // namespace

// The signal handlers reach the protected hooks through this bridge.
struct BrowserEvents {
  static void DocumentComplete(CWebBrowserBase* browser, const std::string& address) {
    browser->OnDocumentComplete(address);
  }
  static void BeforeNavigate(CWebBrowserBase* browser, const std::string& address, bool* cancel) {
    browser->OnBeforeNavigate2(address, cancel);
  }
};

namespace {

gboolean OnDecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                        gpointer self) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION &&
      type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    return FALSE;
  }
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const std::string address = uri != nullptr ? uri : "";
  if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
    // A page never opens a window inside the program.
    platform::OpenInDefaultBrowser(address);
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }
  bool cancel = false;
  BrowserEvents::BeforeNavigate(static_cast<CWebBrowserBase*>(self), address, &cancel);
  if (!cancel) return FALSE;
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer self) {
  if (event != WEBKIT_LOAD_FINISHED) return;
  const char* uri = webkit_web_view_get_uri(view);
  BrowserEvents::DocumentComplete(static_cast<CWebBrowserBase*>(self), uri != nullptr ? uri : "");
}

}  // namespace

CWebBrowserBase::CWebBrowserBase() {
  m_pWebView = WEBKIT_WEB_VIEW(webkit_web_view_new_with_context(platform::SharedWebContext()));
  g_object_ref_sink(m_pWebView);
  platform::ChooseWebViewDrawing(m_pWebView);
  g_signal_connect(m_pWebView, "decide-policy", G_CALLBACK(OnDecidePolicy), this);
  g_signal_connect(m_pWebView, "load-changed", G_CALLBACK(OnLoadChanged), this);
  g_signal_connect(m_pWebView, "create", G_CALLBACK(OnCreateView), this);
  platform::WatchWebViewFailures(m_pWebView, {"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。"});
}

CWebBrowserBase::~CWebBrowserBase() {
  g_signal_handlers_disconnect_by_data(m_pWebView, this);
  if (GtkWidget* parent = gtk_widget_get_parent(GTK_WIDGET(m_pWebView))) {
    gtk_container_remove(GTK_CONTAINER(parent), GTK_WIDGET(m_pWebView));
  }
  g_object_unref(m_pWebView);
}

bool CWebBrowserBase::InPlaceActivate() {
  platform::Dialog* host = GetHostWindow();
  if (host == nullptr || host->handle() == 0) return false;
  if (m_rcObject.IsEmpty()) m_rcObject = {0, 0, host->ClientWidth(), host->ClientHeight()};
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

void CWebBrowserBase::ApplyRect() {
  GtkWidget* widget = GTK_WIDGET(m_pWebView);
  platform::Dialog* host = GetHostWindow();
  if (m_rcObject.IsEmpty()) {
    gtk_widget_hide(widget);
  } else {
    host->PlaceChild(widget, m_rcObject.left, m_rcObject.top, m_rcObject.Width(), m_rcObject.Height());
    gtk_widget_show(widget);
  }
  // A host cut to its own pixels (a colour key) must take in or leave out the browser.
  host->RefreshShape();
}

bool CWebBrowserBase::Navigate(const std::string& address) {
  m_strUrl = address;
  webkit_web_view_load_uri(m_pWebView, address.c_str());
  return true;
}

GtkWidget* CWebBrowserBase::GetIEServerWindow() const { return GTK_WIDGET(m_pWebView); }

bool CWebBrowserBase::FilterComposingKey(const GdkEventKey& key) const {
  if (m_pWebView == nullptr || !gtk_widget_has_focus(GTK_WIDGET(m_pWebView))) return false;
  WebKitInputMethodContext* context = webkit_web_view_get_input_method_context(m_pWebView);
  if (context == nullptr) return false;
  gchar* preedit = nullptr;
  webkit_input_method_context_get_preedit(context, &preedit, nullptr, nullptr);
  const bool composing = preedit != nullptr && preedit[0] != '\0';
  g_free(preedit);
  if (!composing) return false;
  GdkEventKey copy = key;
  return webkit_input_method_context_filter_key_event(context, &copy) == TRUE;
}
