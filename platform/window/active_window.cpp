#include "platform/window/active_window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace platform {

namespace {

// Whether `window` is `ancestor` or lies inside it (the game's embedded window lies inside ours;
// a window manager's frame lies around it).
bool IsWithin(Display* display, Window window, Window ancestor) {
  while (window != None) {
    if (window == ancestor) return true;
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return false;
    if (children != nullptr) XFree(children);
    if (parent == root) return false;
    window = parent;
  }
  return false;
}

// The window manager's active window; with no window manager, the window holding the X input
// focus (the focus stays where the program put it).
Window ActiveWindow(Display* display, GdkScreen* screen) {
  const Window root = DefaultRootWindow(display);
  if (gdk_x11_screen_supports_net_wm_hint(screen, gdk_atom_intern_static_string("_NET_ACTIVE_WINDOW"))) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    Window active = None;
    if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_ACTIVE_WINDOW", False), 0, 1, False,
                           XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
      active = *reinterpret_cast<Window*>(data);
    }
    if (data != nullptr) XFree(data);
    return active;
  }
  Window focus = None;
  int revertTo = 0;
  XGetInputFocus(display, &focus, &revertTo);
  return focus == PointerRoot ? None : focus;
}

}  // namespace

bool IsActiveWindow(GtkWindow* window) {
  GdkWindow* ours = gtk_widget_get_window(GTK_WIDGET(window));
  if (ours == nullptr || !GDK_IS_X11_WINDOW(ours)) return false;
  GdkDisplay* gdkDisplay = gdk_window_get_display(ours);
  Display* display = GDK_WINDOW_XDISPLAY(ours);
  gdk_x11_display_error_trap_push(gdkDisplay);
  const Window active = ActiveWindow(display, gdk_window_get_screen(ours));
  const bool same = IsWithin(display, active, GDK_WINDOW_XID(ours));
  gdk_x11_display_error_trap_pop_ignored(gdkDisplay);
  return same;
}

}  // namespace platform
