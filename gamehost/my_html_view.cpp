/*
 * Wraps a WebKitGTK browser view that stays a single window. Requests for a new window, whether
 * from a link or from a script, are turned down and their address is handed to the default
 * browser. A script placed in the page reports link clicks through a named message channel, and
 * these end up in the debug trace. The constructor prepares script and channel before the view
 * exists, then attaches the handlers, so they are in place before the first Navigate.
 */
#include "gamehost/my_html_view.h"

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "platform/default_browser.h"
#include "platform/process.h"
#include "platform/web_drawing.h"
#include "platform/web_session.h"
#include "platform/web_view_recovery.h"

namespace {

// The script below spells this name out again, so both must change together or clicks are no
// longer reported.
constexpr const char* kLinkClickChannel = "veltriskLinkClick";

// Runs in the top document (clicks inside frames are the frames' own): a click on an element walks
// up to the enclosing link and reports its address. The page's own handling of the click is left
// alone.
constexpr const char* kLinkClickScript = R"js(
document.addEventListener("click", function (event) {
  for (var node = event.target; node; node = node.parentNode) {
    if (node.nodeType === 1 && (node.tagName === "a" || node.tagName === "A")) {
      var href = typeof node.href === "string" ? node.href : node.getAttribute("href");
      window.webkit.messageHandlers.veltriskLinkClick.postMessage(href || "");
      return;
    }
  }
}, false);
)js";

// A link without an address arrives as "" and is still traced; values that are not strings are
// dropped. The converted text belongs to the caller, hence the g_free.
void TraceLinkClick(WebKitUserContentManager*, WebKitJavascriptResult* result, gpointer) {
  JSCValue* value = webkit_javascript_result_get_js_value(result);
  if (!jsc_value_is_string(value)) return;
  gchar* address = jsc_value_to_string(value);
  platform::DebugTrace(std::string("单击事件:") + address);
  g_free(address);
}

gboolean RefuseNewWindow(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                         gpointer) {
  // FALSE leaves other decisions, such as ordinary navigation in this view, to WebKit's default
  // handling.
  if (type != WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  if (const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))) {
    platform::OpenInDefaultBrowser(uri);
  }
  // Ignoring the decision keeps WebKit from going on with the window, and TRUE tells it that the
  // decision has been made.
  webkit_policy_decision_ignore(decision);
  return TRUE;
}

// window.open asks for a view directly: none is made, the address goes out.
GtkWidget* RefuseScriptWindow(WebKitWebView*, WebKitNavigationAction* action, gpointer) {
  if (const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action))) {
    platform::OpenInDefaultBrowser(uri);
  }
  return nullptr;
}

}  // namespace

CMyHtmlView::CMyHtmlView() {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  // Connected before the channel is registered, so that no message can arrive without a listener.
  g_signal_connect(content, (std::string("script-message-received::") + kLinkClickChannel).c_str(),
                   G_CALLBACK(TraceLinkClick), nullptr);
  webkit_user_content_manager_register_script_message_handler(content, kLinkClickChannel);
  WebKitUserScript* script = webkit_user_script_new(kLinkClickScript, WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                                                    WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
  webkit_user_content_manager_add_script(content, script);
  webkit_user_script_unref(script);

  // Both properties can be set only while the view is constructed, so the content manager has to
  // be ready by now.
  m_pWebView = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", platform::SharedWebContext(),
                                            "user-content-manager", content, nullptr));
  g_object_unref(content);
  // Turns the new widget's floating reference into one owned here, so the pointer stays valid even
  // after a container lets the widget go.
  g_object_ref_sink(m_pWebView);
  platform::ChooseWebViewDrawing(m_pWebView);

  g_signal_connect(m_pWebView, "decide-policy", G_CALLBACK(RefuseNewWindow), nullptr);
  g_signal_connect(m_pWebView, "create", G_CALLBACK(RefuseScriptWindow), nullptr);
  platform::WatchWebViewFailures(m_pWebView, {"无法连接到游戏服务器，请检查网络后点击重试。", "游戏进程已退出，点击刷新重新载入"});
}

CMyHtmlView::~CMyHtmlView() {
  // The view goes with its window; the last reference is ours.
  gtk_widget_destroy(GTK_WIDGET(m_pWebView));
  g_object_unref(m_pWebView);
}

// The caller borrows the widget; it is gone once this object is destroyed.
GtkWidget* CMyHtmlView::widget() const { return GTK_WIDGET(m_pWebView); }

// Returns before the page has loaded; a failure shows up later through the watch set in the
// constructor.
void CMyHtmlView::Navigate(const std::string& address) { webkit_web_view_load_uri(m_pWebView, address.c_str()); }
