/*
 * Wraps one GtkStatusIcon, whose pointer doubles as the added flag: Add creates the icon and
 * Remove clears it. The signal handlers get this object as their data, so it must stay at one
 * address while the icon is connected.
 */
#include "mainwindow/tray_icon.h"

#include "mainwindow/icon_image.h"

namespace {

// The icon's window class in the tray, by which tools and tests can find it.
constexpr const char* kTrayIconName = "veltrisk-tray";

}  // namespace

// GtkStatusIcon is GTK 3's way into the XEmbed system tray that desktops still offer.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

TrayIcon::TrayIcon(platform::Dialog& owner, TrayMenuActions menu) : owner_(owner), menu_(std::move(menu)) {}

TrayIcon::~TrayIcon() { Remove(); }

void TrayIcon::Add(const std::string& tip, std::uint32_t iconId) {
  // A second Add replaces the icon instead of leaking the first.
  Remove();
  const PixbufPtr icon = LoadIconImage(iconId);
  statusIcon_ = icon ? gtk_status_icon_new_from_pixbuf(icon.get()) : gtk_status_icon_new();
  gtk_status_icon_set_name(statusIcon_, kTrayIconName);
  gtk_status_icon_set_tooltip_text(statusIcon_, tip.c_str());
  g_signal_connect(statusIcon_, "button-press-event", G_CALLBACK(ButtonPressed), this);
  g_signal_connect(statusIcon_, "button-release-event", G_CALLBACK(ButtonReleased), this);
}

bool TrayIcon::IsEmbedded() const { return statusIcon_ != nullptr && gtk_status_icon_is_embedded(statusIcon_); }

void TrayIcon::Remove() {
  if (statusIcon_ == nullptr) return;
  // Disconnected first, so no handler can run with this object if something else still holds a
  // reference to the icon.
  g_signal_handlers_disconnect_by_data(statusIcon_, this);
  gtk_status_icon_set_visible(statusIcon_, FALSE);
  g_object_unref(statusIcon_);
  statusIcon_ = nullptr;
}

gboolean TrayIcon::ButtonPressed(GtkStatusIcon*, GdkEventButton* press, TrayIcon* self) {
  // A double-click also brings a GDK_2BUTTON_PRESS event, which the type check passes over.
  if (press->type == GDK_BUTTON_PRESS && press->button == GDK_BUTTON_PRIMARY) ShowInFront(self->owner_);
  return TRUE;
}

gboolean TrayIcon::ButtonReleased(GtkStatusIcon*, GdkEventButton* release, TrayIcon* self) {
  if (release->button == GDK_BUTTON_SECONDARY) ShowTrayMenu(self->owner_, self->menu_);
  return TRUE;
}

G_GNUC_END_IGNORE_DEPRECATIONS
