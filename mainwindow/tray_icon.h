#pragma once
// The launcher's icon in the desktop's notification area (the XEmbed system tray), owned by the
// main window: added once after the login, removed once on a confirmed exit or with its owner. It
// is the way back to a hidden main window. Its clicks reach the owner as the message WM_TRAYICON,
// wParam 0 and lParam the mouse message (kTrayLeftButtonDown, kTrayRightButtonUp); the owner
// decides what they do (tray_menu.h). Without a system tray there is simply no icon, and one
// appears when a tray starts later.
//
//   m_trayIcon.Add(*this, LoadResourceString(107), 273);
//   m_trayIcon.Remove();  // also done by the destructor

#include <cstdint>
#include <gtk/gtk.h>
#include <string>

#include "platform/window/dialog.h"

inline constexpr unsigned WM_TRAYICON = platform::WM_USER + 1;
inline constexpr long kTrayLeftButtonDown = 0x201;
inline constexpr long kTrayRightButtonUp = 0x205;

class CTrayIcon {
 public:
  CTrayIcon() = default;
  ~CTrayIcon();
  CTrayIcon(const CTrayIcon&) = delete;
  CTrayIcon& operator=(const CTrayIcon&) = delete;

  // Shows icon resource `iconId` with the tooltip `tip` for `owner`; counts as added whether or
  // not a tray shows it.
  void Add(platform::Dialog& owner, const std::string& tip, std::uint32_t iconId);
  // Only when added.
  void Remove();
  bool IsAdded() const { return m_pStatusIcon != nullptr; }
  // Whether a system tray shows the icon now (added is not enough: GNOME shows no tray at all).
  bool IsEmbedded() const;

 private:
  static gboolean ButtonPressed(GtkStatusIcon* icon, GdkEventButton* press, CTrayIcon* self);
  static gboolean ButtonReleased(GtkStatusIcon* icon, GdkEventButton* release, CTrayIcon* self);

  GtkStatusIcon* m_pStatusIcon = nullptr;
  platform::WindowHandle m_hOwner = 0;
};
