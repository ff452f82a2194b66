/*
 * Keeps one popup window with a label for the tip's whole life and only shows, moves and hides it.
 * Each showing reads the pointer's position afresh and fits the tip into the work area of the
 * monitor there, so text set beforehand counts towards the measured size.
 */
#include "platform/window/tooltip.h"

#include <algorithm>

namespace platform {

namespace {

// Where the tip sits relative to the pointer's hot spot: clear of a normal cursor picture.
constexpr int kOffsetX = 2;
constexpr int kOffsetY = 20;

}  // namespace

Tooltip::Tooltip(GtkWidget* owner) : owner_(owner) {
  window_ = gtk_window_new(GTK_WINDOW_POPUP);
  gtk_window_set_type_hint(GTK_WINDOW(window_), GDK_WINDOW_TYPE_HINT_TOOLTIP);
  // A window that is not resizable follows its content's size, so it shrinks again for a shorter
  // text.
  gtk_window_set_resizable(GTK_WINDOW(window_), FALSE);
  // The theme's own tooltip look.
  gtk_style_context_add_class(gtk_widget_get_style_context(window_), GTK_STYLE_CLASS_TOOLTIP);
  label_ = gtk_label_new(nullptr);
  gtk_widget_set_margin_start(label_, 6);
  gtk_widget_set_margin_end(label_, 6);
  gtk_widget_set_margin_top(label_, 4);
  gtk_widget_set_margin_bottom(label_, 4);
  gtk_container_add(GTK_CONTAINER(window_), label_);
  gtk_widget_show(label_);
}

Tooltip::~Tooltip() { gtk_widget_destroy(window_); }

void Tooltip::SetText(const std::string& text) { gtk_label_set_text(GTK_LABEL(label_), text.c_str()); }

void Tooltip::ShowAtPointer() {
  GtkWidget* ownerWindow = gtk_widget_get_toplevel(owner_);
  // An owner not yet placed in a window has a top level that is no GtkWindow, hence the test.
  if (GTK_IS_WINDOW(ownerWindow)) gtk_window_set_transient_for(GTK_WINDOW(window_), GTK_WINDOW(ownerWindow));

  GdkDisplay* display = gtk_widget_get_display(window_);
  GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(display));
  int x = 0;
  int y = 0;
  gdk_device_get_position(pointer, nullptr, &x, &y);
  GtkRequisition size;
  gtk_widget_get_preferred_size(window_, nullptr, &size);
  GdkRectangle area;
  gdk_monitor_get_workarea(gdk_display_get_monitor_at_point(display, x, y), &area);
  // With a work area from 0 to 1920, a tip 100 wide and the pointer at 1900, 1902 is clamped to
  // 1820. The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; an oversized tip starts at the area's edge.
  x = std::clamp(x + kOffsetX, area.x, std::max(area.x, area.x + area.width - size.width));
  y = std::clamp(y + kOffsetY, area.y, std::max(area.y, area.y + area.height - size.height));
  gtk_window_move(GTK_WINDOW(window_), x, y);
  gtk_widget_show(window_);
}

void Tooltip::Hide() { gtk_widget_hide(window_); }

}  // namespace platform
