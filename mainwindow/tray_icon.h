#pragma once
// The launcher's icon in the desktop's notification area (the XEmbed system tray), owned by the
// main window: added once after the login, removed once on a confirmed exit or with its owner. It
// is the way back to a hidden main window: a left press shows the owner in front, a right release
// opens the tray menu (tray_menu.h). Without a system tray there is simply no icon, and one
// appears when a tray starts later.
//
//   TrayIcon trayIcon_{*this, {.showHide = ..., .cleanCache = ..., .exit = ...}};
//   trayIcon_.Add(LoadResourceString(107), 273);
//   trayIcon_.Remove();  // also done by the destructor

#include <cstdint>
#include <gtk/gtk.h>
#include <string>

#include "mainwindow/tray_menu.h"
#include "platform/window/dialog.h"

class TrayIcon {
 public:
  TrayIcon(platform::Dialog& owner, TrayMenuActions menu);
  ~TrayIcon();
  TrayIcon(const TrayIcon&) = delete;
  TrayIcon& operator=(const TrayIcon&) = delete;

  // Shows icon resource `iconId` with the tooltip `tip`; counts as added whether or not a tray
  // shows it.
  void Add(const std::string& tip, std::uint32_t iconId);
  // Only when added.
  void Remove();
  bool IsAdded() const { return statusIcon_ != nullptr; }
  // Whether a system tray shows the icon now (added is not enough: GNOME shows no tray at all).
  bool IsEmbedded() const;

 private:
  static gboolean ButtonPressed(GtkStatusIcon* icon, GdkEventButton* press, TrayIcon* self);
  static gboolean ButtonReleased(GtkStatusIcon* icon, GdkEventButton* release, TrayIcon* self);

  platform::Dialog& owner_;
  TrayMenuActions menu_;
  GtkStatusIcon* statusIcon_ = nullptr;
};
