/*
 * Finds the primary monitor of the display a widget belongs to and reads its work area or its full
 * geometry from GDK.
 */
#include "platform/window/primary_monitor.h"

namespace platform {

namespace {

// Null when the display has no monitor at all, since GDK gives null for an index out of range;
// both callers test for it.
GdkMonitor* PrimaryMonitor(GtkWidget* widget) {
  GdkDisplay* display = gtk_widget_get_display(widget);
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  // Displays without a primary monitor name none; the first one stands in.
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

}  // namespace

GdkRectangle PrimaryWorkArea(GtkWidget* onDisplayOf) {
  GdkRectangle area{0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor(onDisplayOf)) gdk_monitor_get_workarea(monitor, &area);
  return area;
}

GdkRectangle PrimaryScreen(GtkWidget* onDisplayOf) {
  GdkRectangle area{0, 0, 0, 0};
  if (GdkMonitor* monitor = PrimaryMonitor(onDisplayOf)) gdk_monitor_get_geometry(monitor, &area);
  return area;
}

}  // namespace platform
