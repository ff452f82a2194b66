#pragma once
// Whether a window of ours is the one the user works in: the window manager's active window, or,
// with no window manager, the top-level window that holds the X input focus. A dialog in front of
// it (a message box) makes the answer false.

#include <gtk/gtk.h>

namespace platform {

bool IsActiveWindow(GtkWindow* window);

}  // namespace platform
