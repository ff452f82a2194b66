// Program icons: the window and tray icon (the emblem) and the uninstall shortcut's bin.
#pragma once

#include <cairo.h>

void paintAppIcon(cairo_t* cr, int size);        // icons 180 and 273
void paintUninstallIcon(cairo_t* cr, int size);  // uninstall.ico
