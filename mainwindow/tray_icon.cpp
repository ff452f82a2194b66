#include "mainwindow/tray_icon.h"

#include "mainwindow/icon_image.h"

namespace {

// The icon's window class in the tray, by which tools and tests can find it.
constexpr const char* kTrayIconName = "veltrisk-tray";

}  // namespace

// GtkStatusIcon is GTK 3's way into the XEmbed system tray that desktops still offer.
G_GNUC_BEGIN_IGNORE_DEPRECATIONS

CTrayIcon::~CTrayIcon() { Remove(); }

void CTrayIcon::Add(platform::Dialog& owner, const std::string& tip, std::uint32_t iconId) {
  Remove();
  m_hOwner = owner.handle();
  const PixbufPtr icon = LoadIconImage(iconId);
  m_pStatusIcon = icon ? gtk_status_icon_new_from_pixbuf(icon.get()) : gtk_status_icon_new();
  gtk_status_icon_set_name(m_pStatusIcon, kTrayIconName);
  gtk_status_icon_set_tooltip_text(m_pStatusIcon, tip.c_str());
  g_signal_connect(m_pStatusIcon, "button-press-event", G_CALLBACK(ButtonPressed), this);
  g_signal_connect(m_pStatusIcon, "button-release-event", G_CALLBACK(ButtonReleased), this);
}

bool CTrayIcon::IsEmbedded() const {
  return m_pStatusIcon != nullptr && gtk_status_icon_is_embedded(m_pStatusIcon);
}

void CTrayIcon::Remove() {
  if (m_pStatusIcon == nullptr) return;
  g_signal_handlers_disconnect_by_data(m_pStatusIcon, this);
  gtk_status_icon_set_visible(m_pStatusIcon, FALSE);
  g_object_unref(m_pStatusIcon);
  m_pStatusIcon = nullptr;
}

gboolean CTrayIcon::ButtonPressed(GtkStatusIcon*, GdkEventButton* press, CTrayIcon* self) {
  if (press->type == GDK_BUTTON_PRESS && press->button == GDK_BUTTON_PRIMARY) {
    platform::SendMessage(self->m_hOwner, WM_TRAYICON, 0, kTrayLeftButtonDown);
  }
  return TRUE;
}

gboolean CTrayIcon::ButtonReleased(GtkStatusIcon*, GdkEventButton* release, CTrayIcon* self) {
  if (release->button == GDK_BUTTON_SECONDARY) {
    platform::SendMessage(self->m_hOwner, WM_TRAYICON, 0, kTrayRightButtonUp);
  }
  return TRUE;
}

G_GNUC_END_IGNORE_DEPRECATIONS
