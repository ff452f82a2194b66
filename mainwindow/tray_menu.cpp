#include "mainwindow/tray_menu.h"

#include <array>

#include "platform/window/ui_thread.h"

namespace {

struct TrayMenuItem {
  std::function<void()> TrayMenuActions::*action;
  const char* text;
};
constexpr std::array<TrayMenuItem, 3> kTrayMenu{{
    {&TrayMenuActions::showHide, "隐藏/显示(F10)"},
    {&TrayMenuActions::cleanCache, "清理缓存"},
    {&TrayMenuActions::exit, "退出"},
}};

// The menu opens this far left of the pointer, so it stays clear of a tray at the screen's right.
constexpr int kMenuLeftShift = 130;

GdkPoint PointerPosition() {
  GdkPoint point{0, 0};
  GdkSeat* seat = gdk_display_get_default_seat(gdk_display_get_default());
  GdkDevice* pointer = seat != nullptr ? gdk_seat_get_pointer(seat) : nullptr;
  if (pointer != nullptr) gdk_device_get_position(pointer, nullptr, &point.x, &point.y);
  return point;
}

void PlaceMenu(GtkMenu*, gint* x, gint* y, gboolean* pushIn, gpointer corner) {
  *x = static_cast<const GdkPoint*>(corner)->x;
  *y = static_cast<const GdkPoint*>(corner)->y;
  *pushIn = FALSE;
}

}  // namespace

void ShowInFront(platform::Dialog& window) {
  window.Show();
  if (window.IsVisible()) gtk_window_present(window.gtkWindow());
}

void ShowTrayMenu(platform::Dialog& window, const TrayMenuActions& actions) {
  using Action = std::function<void()>;
  GtkWidget* menu = gtk_menu_new();
  for (const TrayMenuItem& entry : kTrayMenu) {
    GtkWidget* item = gtk_menu_item_new_with_label(entry.text);
    g_signal_connect_data(
        item, "activate", G_CALLBACK(+[](GtkMenuItem*, gpointer action) {
          // Once the menu has closed and the item's activation is over.
          platform::QueueOnUiThread(*static_cast<const Action*>(action));
        }),
        new Action(actions.*entry.action), [](gpointer action, GClosure*) { delete static_cast<Action*>(action); },
        GConnectFlags{});
    gtk_menu_shell_append(GTK_MENU_SHELL(menu), item);
  }
  gtk_widget_show_all(menu);
  // The menu is made for one showing: it goes once it has closed and its chosen item has run.
  g_signal_connect(menu, "deactivate", G_CALLBACK(+[](GtkMenuShell* closed, gpointer) {
                     g_idle_add(
                         [](gpointer widget) -> gboolean {
                           gtk_widget_destroy(GTK_WIDGET(widget));
                           return G_SOURCE_REMOVE;
                         },
                         closed);
                   }),
                   nullptr);

  const GdkPoint pointer = PointerPosition();
  auto* corner = new GdkPoint{pointer.x - kMenuLeftShift, pointer.y};
  g_object_set_data_full(G_OBJECT(menu), "corner", corner, [](gpointer point) { delete static_cast<GdkPoint*>(point); });
  if (window.IsVisible()) gtk_window_present(window.gtkWindow());
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  // The position function places the menu exactly; the newer anchored popups need a window to anchor to.
  gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, PlaceMenu, corner, GDK_BUTTON_SECONDARY,
                 gtk_get_current_event_time());
  G_GNUC_END_IGNORE_DEPRECATIONS
}

void ToggleWindowShown(platform::Dialog& window) {
  if (window.IsVisible()) {
    window.Hide();
  } else {
    window.Show();
  }
}
