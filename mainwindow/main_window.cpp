#include "mainwindow/main_window.h"

void RunLauncher() {}
