#include "platform/engine/web_downloads.h"

#include <string>
#include <webkit2/webkit2.h>

#include "platform/default_browser.h"

namespace platform {

namespace {

constexpr const char* kClickedAddress = "veltrisk-clicked-address";

// Every navigation of the page or its frames passes here, a download's too, before it starts.
gboolean NoteNavigation(WebKitWebView* view, WebKitPolicyDecision* decision, WebKitPolicyDecisionType type, gpointer) {
  if (type != WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION) return FALSE;
  WebKitNavigationAction* action =
      webkit_navigation_policy_decision_get_navigation_action(WEBKIT_NAVIGATION_POLICY_DECISION(decision));
  // A redirect of a clicked navigation is clicked too. A navigation of the page's own clears what
  // a click before it left, so a script cannot borrow it.
  const char* address = webkit_uri_request_get_uri(webkit_navigation_action_get_request(action));
  const bool clicked = webkit_navigation_action_is_user_gesture(action) && address != nullptr;
  g_object_set_data_full(G_OBJECT(view), kClickedAddress, clicked ? g_strdup(address) : nullptr, g_free);
  return FALSE;
}

void DownloadStarted(WebKitWebContext*, WebKitDownload* download, gpointer) {
  const char* uri = webkit_uri_request_get_uri(webkit_download_get_request(download));
  const std::string address = uri != nullptr ? uri : "";
  webkit_download_cancel(download);
  WebKitWebView* view = webkit_download_get_web_view(download);
  if (view == nullptr || address.empty()) return;
  const char* clicked = static_cast<const char*>(g_object_get_data(G_OBJECT(view), kClickedAddress));
  if (clicked == nullptr || address != clicked) return;
  // Handed on once.
  g_object_set_data(G_OBJECT(view), kClickedAddress, nullptr);
  OpenInDefaultBrowser(address);
}

}  // namespace

void RefuseDownloads(WebKitWebContext* context) {
  g_signal_connect(context, "download-started", G_CALLBACK(DownloadStarted), nullptr);
}

void NoteClickedAddresses(WebKitWebView* view) {
  g_signal_connect(view, "decide-policy", G_CALLBACK(NoteNavigation), nullptr);
}

}  // namespace platform
