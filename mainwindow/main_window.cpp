#include "mainwindow/main_window.h"

#include "mainwindow/portex_zv_dlg.h"

void RunLauncher() {
  CPortex_ZVDlg dialog;
  dialog.DoModal();
}
