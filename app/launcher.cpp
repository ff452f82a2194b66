#include "app/launcher.h"

#include <gtk/gtk.h>

#include "mainwindow/game_host_standby.h"
#include "mainwindow/main_window.h"

void RunLauncher() {
  // Ready by the time the login ends, so the game loads at once; without a display there will be
  // no login, and no game to wait for.
  if (gdk_display_get_default() != nullptr) StartGameHostStandby();
  MainWindow window;
  window.RunModal();
}
