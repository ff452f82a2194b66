#pragma once
// A page that asks for notifications, the camera, the microphone or the player's position is told
// "no" at once: the program asks the player nothing, and the page never waits on an answer. The
// page's own query of those permissions answers "denied" as well. Requests a game needs to play
// (pointer lock and the rest) stay the engine's to answer.
//
//   DenyPrivacyPermissions(view);

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

// For the life of `view`.
void DenyPrivacyPermissions(WebKitWebView* view);

}  // namespace platform
