#include "mainwindow/main_window.h"

#include "mainwindow/game_host_standby.h"
#include "mainwindow/portex_zv_dlg.h"

void RunLauncher() {
  // Ready by the time the login ends, so the game loads at once.
  StartGameHostStandby();
  CPortex_ZVDlg dialog;
  dialog.DoModal();
}
