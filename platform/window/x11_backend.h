#pragma once
// Every window of the program is an X11 window (embedding, hotkeys and window messages rely on
// it), also in a Wayland session, where XWayland serves it. The engine's web processes are
// started by the program and must run on X11 as well; a program of the desktop's that we start
// (the default web browser) runs on whatever the desktop chose.

#include <gio/gio.h>

namespace platform {

// Before GTK starts: this process and every process it starts use GDK's X11 backend.
void UseX11Backend();

// A launch context for a program of the desktop's, with the desktop's own GDK backend choice in
// its environment. The caller unreferences it.
GAppLaunchContext* NewDesktopLaunchContext();

}  // namespace platform
