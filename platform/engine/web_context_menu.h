#pragma once
// The right-click menu of the program's pages holds no way of leaving the page: the engine's Back,
// Forward, Stop and Reload, and its items that open or download a link, a frame, a picture or a
// film, are taken out (刷新 is on the main window's strip). Editing items (cut, copy, paste, select
// all, input methods, spelling) and the copying of a link or picture stay where the engine shows
// them. Nothing left: no menu. A page's own `contextmenu` handler is not touched: one that
// prevents the default has no engine menu to begin with.
//
//   KeepNavigationOutOfContextMenu(view);

typedef struct _WebKitWebView WebKitWebView;

namespace platform {

// For the life of `view`.
void KeepNavigationOutOfContextMenu(WebKitWebView* view);

}  // namespace platform
