/*
 * Two signal handlers refuse the same privacy permissions, one when a page requests them and one
 * when it queries their state; for others they return FALSE, which leaves the answer to the
 * engine.
 */
#include "platform/engine/web_permissions.h"

#include <string_view>
#include <webkit2/webkit2.h>

namespace platform {

namespace {

gboolean AnswerRequest(WebKitWebView*, WebKitPermissionRequest* request, gpointer) {
  if (!WEBKIT_IS_NOTIFICATION_PERMISSION_REQUEST(request) && !WEBKIT_IS_GEOLOCATION_PERMISSION_REQUEST(request) &&
      !WEBKIT_IS_USER_MEDIA_PERMISSION_REQUEST(request) && !WEBKIT_IS_DEVICE_INFO_PERMISSION_REQUEST(request)) {
    return FALSE;
  }
  webkit_permission_request_deny(request);
  return TRUE;
}

gboolean AnswerQuery(WebKitWebView*, WebKitPermissionStateQuery* query, gpointer) {
  const std::string_view name = webkit_permission_state_query_get_name(query);
  // Camera and microphone are separate names here, while AnswerRequest meets both as one
  // user-media request.
  if (name != "notifications" && name != "geolocation" && name != "camera" && name != "microphone") return FALSE;
  webkit_permission_state_query_finish(query, WEBKIT_PERMISSION_STATE_DENIED);
  return TRUE;
}

}  // namespace

void DenyPrivacyPermissions(WebKitWebView* view) {
  // With no user data, the handlers hold nothing that must outlive the view.
  g_signal_connect(view, "permission-request", G_CALLBACK(AnswerRequest), nullptr);
  g_signal_connect(view, "query-permission-state", G_CALLBACK(AnswerQuery), nullptr);
}

}  // namespace platform
