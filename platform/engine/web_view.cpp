#include "platform/engine/web_view.h"

#include <gtk/gtk.h>
#include <utility>
#include <webkit2/webkit2.h>

#include "platform/default_browser.h"
#include "platform/engine/web_context_menu.h"
#include "platform/engine/web_downloads.h"
#include "platform/engine/web_permissions.h"
#include "platform/engine/web_drawing.h"
#include "platform/engine/web_session.h"

namespace platform {

namespace {

std::string AddressOf(WebKitNavigationAction* action) {
  const char* uri = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  return uri != nullptr ? uri : "";
}

}  // namespace

// The engine's signals, reaching the view's owner.
struct WebView::Events {
  static gboolean DecidePolicy(WebKitWebView*, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type,
                               WebView* self) {
    if (type == WEBKIT_POLICY_DECISION_TYPE_RESPONSE) {
      return DecideResponse(WEBKIT_RESPONSE_POLICY_DECISION(decision), self);
    }
    const std::string address = AddressOf(
        webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision)));
    if (type == WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION) {
      if (!address.empty()) OpenInDefaultBrowser(address);
      webkit_policy_decision_ignore(decision);
      return TRUE;
    }
    if (!self->hooks_.beforeNavigation ||
        self->hooks_.beforeNavigation(address) == NavigationDecision::kProceed) {
      return FALSE;
    }
    webkit_policy_decision_ignore(decision);
    return TRUE;
  }

  // The engine tells a top document from a frame's only here, once the answer has come: a
  // navigation is not told apart before it starts.
  static gboolean DecideResponse(WebKitResponsePolicyDecision* decision, WebView* self) {
    if (!self->hooks_.beforeTopDocument || !webkit_response_policy_decision_is_main_frame_main_resource(decision)) {
      return FALSE;
    }
    const char* uri = webkit_uri_request_get_uri(webkit_response_policy_decision_get_request(decision));
    if (self->hooks_.beforeTopDocument(uri != nullptr ? uri : "") == NavigationDecision::kProceed) return FALSE;
    webkit_policy_decision_ignore(WEBKIT_POLICY_DECISION(decision));
    return TRUE;
  }

  // A top document that could not be had is asked for as if it had come, so that a notice of its
  // failure does not take the page's place when the owner would not have let it. A load refused or
  // given up on purpose is no failure, and one that failed after it began to show was let in.
  static gboolean LoadFailed(WebKitWebView*, WebKitLoadEvent event, const char* failingUri, GError* error,
                             WebView* self) {
    if (!self->hooks_.beforeTopDocument || event == WEBKIT_LOAD_COMMITTED || failingUri == nullptr ||
        error->domain == WEBKIT_POLICY_ERROR ||
        g_error_matches(error, WEBKIT_NETWORK_ERROR, WEBKIT_NETWORK_ERROR_CANCELLED)) {
      return FALSE;
    }
    return self->hooks_.beforeTopDocument(failingUri) == NavigationDecision::kCancel;
  }
  // The same for one refused for its certificate, which the engine reports apart.
  static gboolean LoadFailedWithTlsErrors(WebKitWebView*, const char* failingUri, GTlsCertificate*,
                                          GTlsCertificateFlags, WebView* self) {
    return self->hooks_.beforeTopDocument && failingUri != nullptr &&
           self->hooks_.beforeTopDocument(failingUri) == NavigationDecision::kCancel;
  }

  // A script's window.open asks for a view directly: none is made, the address goes out.
  static GtkWidget* CreateView(WebKitWebView*, WebKitNavigationAction* action, WebView*) {
    const std::string address = AddressOf(action);
    if (!address.empty()) OpenInDefaultBrowser(address);
    return nullptr;
  }

  static void LoadChanged(WebKitWebView* view, WebKitLoadEvent event, WebView* self) {
    if (event != WEBKIT_LOAD_FINISHED || !self->hooks_.documentComplete) return;
    const char* uri = webkit_web_view_get_uri(view);
    self->hooks_.documentComplete(uri != nullptr ? uri : "");
  }

  static gboolean ScriptDialog(WebKitWebView*, WebKitScriptDialog* dialog, WebView* self) {
    if (!self->hooks_.pageDialog) return FALSE;
    PageDialog asked;
    const char* message = webkit_script_dialog_get_message(dialog);
    asked.message = message != nullptr ? message : "";
    switch (webkit_script_dialog_get_dialog_type(dialog)) {
      case WEBKIT_SCRIPT_DIALOG_ALERT:
        asked.kind = PageDialog::Kind::kAlert;
        break;
      case WEBKIT_SCRIPT_DIALOG_CONFIRM:
        asked.kind = PageDialog::Kind::kConfirm;
        break;
      case WEBKIT_SCRIPT_DIALOG_PROMPT: {
        asked.kind = PageDialog::Kind::kPrompt;
        const char* text = webkit_script_dialog_prompt_get_default_text(dialog);
        asked.defaultText = text != nullptr ? text : "";
        break;
      }
      case WEBKIT_SCRIPT_DIALOG_BEFORE_UNLOAD_CONFIRM:
        asked.kind = PageDialog::Kind::kLeavePage;
        break;
    }
    // The hook may run a nested main loop; the dialog must outlive it.
    webkit_script_dialog_ref(dialog);
    const PageDialogAnswer answer = self->hooks_.pageDialog(asked);
    if (asked.kind == PageDialog::Kind::kConfirm || asked.kind == PageDialog::Kind::kLeavePage) {
      webkit_script_dialog_confirm_set_confirmed(dialog, answer.confirmed ? TRUE : FALSE);
    } else if (asked.kind == PageDialog::Kind::kPrompt && answer.confirmed) {
      // Not set: the page's prompt returns null.
      webkit_script_dialog_prompt_set_text(dialog, answer.text.c_str());
    }
    webkit_script_dialog_unref(dialog);
    return TRUE;
  }

  static gboolean EnterFullScreen(WebKitWebView*, WebView* self) { return FullScreenChanged(self, true); }
  static gboolean LeaveFullScreen(WebKitWebView*, WebView* self) { return FullScreenChanged(self, false); }
  static gboolean FullScreenChanged(WebView* self, bool entered) {
    self->pageFullScreen_ = entered;
    if (!self->hooks_.fullScreenChanged) return FALSE;
    self->hooks_.fullScreenChanged(entered);
    return TRUE;
  }

  static void ScriptMessage(WebKitUserContentManager*, WebKitJavascriptResult* result, WebView* self) {
    JSCValue* value = webkit_javascript_result_get_js_value(result);
    if (!jsc_value_is_string(value) || !self->script_->onMessage) return;
    gchar* text = jsc_value_to_string(value);
    self->script_->onMessage(text);
    g_free(text);
  }
};

WebView::WebView(WebViewNotices notices, WebViewHooks hooks, std::optional<PageScript> script,
                 const WebView* sharesProcessWith)
    : hooks_(std::move(hooks)), script_(std::move(script)) {
  WebKitUserContentManager* content = webkit_user_content_manager_new();
  if (script_) {
    g_signal_connect(content, ("script-message-received::" + script_->channel).c_str(),
                     G_CALLBACK(Events::ScriptMessage), this);
    webkit_user_content_manager_register_script_message_handler(content, script_->channel.c_str());
    WebKitUserScript* userScript =
        webkit_user_script_new(script_->source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
                               WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, nullptr, nullptr);
    webkit_user_content_manager_add_script(content, userScript);
    webkit_user_script_unref(userScript);
  }
  // A related view takes its context from the view it is related to; its scripts and settings
  // stay its own.
  view_ = WEBKIT_WEB_VIEW(sharesProcessWith != nullptr
                              ? g_object_new(WEBKIT_TYPE_WEB_VIEW, "related-view", sharesProcessWith->view_,
                                             "user-content-manager", content, nullptr)
                              : g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", SharedWebContext(),
                                             "user-content-manager", content, nullptr));
  g_object_unref(content);
  g_object_ref_sink(view_);
  ChooseWebViewDrawing(view_);
  KeepNavigationOutOfContextMenu(view_);
  DenyPrivacyPermissions(view_);
  NoteClickedAddresses(view_);
  g_signal_connect(view_, "decide-policy", G_CALLBACK(Events::DecidePolicy), this);
  g_signal_connect(view_, "create", G_CALLBACK(Events::CreateView), this);
  g_signal_connect(view_, "load-changed", G_CALLBACK(Events::LoadChanged), this);
  g_signal_connect(view_, "script-dialog", G_CALLBACK(Events::ScriptDialog), this);
  g_signal_connect(view_, "enter-fullscreen", G_CALLBACK(Events::EnterFullScreen), this);
  g_signal_connect(view_, "leave-fullscreen", G_CALLBACK(Events::LeaveFullScreen), this);
  // Ahead of the failures' notices.
  g_signal_connect(view_, "load-failed", G_CALLBACK(Events::LoadFailed), this);
  g_signal_connect(view_, "load-failed-with-tls-errors", G_CALLBACK(Events::LoadFailedWithTlsErrors), this);
  WatchWebViewFailures(view_, std::move(notices));
}

WebView::~WebView() {
  g_signal_handlers_disconnect_by_data(view_, this);
  g_signal_handlers_disconnect_by_data(webkit_web_view_get_user_content_manager(view_), this);
  // Out of its window, if it is still in one; the last reference is ours.
  gtk_widget_destroy(GTK_WIDGET(view_));
  g_object_unref(view_);
}

GtkWidget* WebView::widget() const { return GTK_WIDGET(view_); }

void WebView::Load(const std::string& address) { webkit_web_view_load_uri(view_, address.c_str()); }

void WebView::LeavePageFullScreen() {
  // Only when there is one to leave: the first script answer in a process makes it a JavaScript
  // context, and on a busy machine that has held the game's first placing for a second.
  if (!pageFullScreen_) return;
  // In a world of the program's own: the page's scripts cannot have replaced what it calls.
  constexpr const char* kLeave =
      "if (document.fullscreenElement) document.exitFullscreen();"
      "else if (document.webkitFullscreenElement) document.webkitExitFullscreen();";
  webkit_web_view_evaluate_javascript(view_, kLeave, -1, "veltrisk", nullptr, nullptr, nullptr, nullptr);
}

void WebView::WarmUp() {
  // A script on the view's first, empty document makes its script context without a navigation,
  // so the first address loaded is still the first page of the history.
  webkit_web_view_evaluate_javascript(view_, "undefined", -1, nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool WebView::FilterComposingKey(const GdkEventKey& key) const {
  if (!gtk_widget_has_focus(GTK_WIDGET(view_))) return false;
  WebKitInputMethodContext* context = webkit_web_view_get_input_method_context(view_);
  if (context == nullptr) return false;
  gchar* preedit = nullptr;
  webkit_input_method_context_get_preedit(context, &preedit, nullptr, nullptr);
  const bool composing = preedit != nullptr && preedit[0] != '\0';
  g_free(preedit);
  if (!composing) return false;
  GdkEventKey copy = key;
  return webkit_input_method_context_filter_key_event(context, &copy) == TRUE;
}

}  // namespace platform
