#pragma once
// The primary monitor's areas, in the logical pixels windows are placed in. Without any monitor
// (a display going away) both are empty: 0 x 0 at the origin.

#include <gtk/gtk.h>

namespace platform {

// The primary monitor without the desktop's panels: where a maximised window goes.
GdkRectangle PrimaryWorkArea(GtkWidget* onDisplayOf);

// The whole primary monitor: where a fullscreen window goes.
GdkRectangle PrimaryScreen(GtkWidget* onDisplayOf);

}  // namespace platform
