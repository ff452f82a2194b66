/*
 * Filters the engine's context menu each time a view is about to show it. FilterMenu removes the
 * items whose stock action LeavesThePage lists, then TidySeparators clears the separators left
 * without neighbours. The handler's return value decides whether the remaining menu appears.
 */
#include "platform/engine/web_context_menu.h"

#include <webkit2/webkit2.h>

namespace platform {

namespace {

bool LeavesThePage(WebKitContextMenuAction action) {
  switch (action) {
    case WEBKIT_CONTEXT_MENU_ACTION_GO_BACK:
    case WEBKIT_CONTEXT_MENU_ACTION_GO_FORWARD:
    case WEBKIT_CONTEXT_MENU_ACTION_STOP:
    case WEBKIT_CONTEXT_MENU_ACTION_RELOAD:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_LINK_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_FRAME_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_IMAGE_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_VIDEO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_OPEN_AUDIO_IN_NEW_WINDOW:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_LINK_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_IMAGE_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_VIDEO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_DOWNLOAD_AUDIO_TO_DISK:
    case WEBKIT_CONTEXT_MENU_ACTION_INSPECT_ELEMENT:
      return true;
    // Anything unlisted stays, including separators and items with no stock action.
    default:
      return false;
  }
}

bool IsSeparator(WebKitContextMenuItem* item) { return webkit_context_menu_item_is_separator(item) == TRUE; }

// Separators only between items: none first, last or twice in a row.
void TidySeparators(WebKitContextMenu* menu) {
  WebKitContextMenuItem* previous = nullptr;
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
    // `previous` is the last item kept, so a separator at the top or right after another one goes.
    // The index stays put after a removal because the next item moves into that position.
    if (IsSeparator(item) && (previous == nullptr || IsSeparator(previous))) {
      webkit_context_menu_remove(menu, item);
      continue;
    }
    previous = item;
    ++i;
  }
  const guint count = webkit_context_menu_get_n_items(menu);
  // One check is enough, since the loop has left no two separators together. With Back, separator,
  // Copy, separator, Reload, the filter leaves separator, Copy, separator; the loop drops the
  // first and this line the last, leaving Copy.
  if (count > 0 && IsSeparator(webkit_context_menu_last(menu))) webkit_context_menu_remove(menu, webkit_context_menu_last(menu));
}

gboolean FilterMenu(WebKitWebView*, WebKitContextMenu* menu, WebKitHitTestResult*, gpointer) {
  for (guint i = 0; i < webkit_context_menu_get_n_items(menu);) {
    WebKitContextMenuItem* item = webkit_context_menu_get_item_at_position(menu, i);
    if (LeavesThePage(webkit_context_menu_item_get_stock_action(item))) {
      webkit_context_menu_remove(menu, item);
    } else {
      ++i;
    }
  }
  // Must follow the filtering, as removing items is what strands separators; it can also empty a
  // menu that holds nothing else.
  TidySeparators(menu);
  // TRUE: no menu at all.
  return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE;
}

}  // namespace

void KeepNavigationOutOfContextMenu(WebKitWebView* view) {
  g_signal_connect(view, "context-menu", G_CALLBACK(FilterMenu), nullptr);
}

}  // namespace platform
