/*
 * Questions the X server about windows by their ids, over GDK's own connection. Lookups of a
 * single window run inside a GDK error trap, because the window may vanish at any moment and an
 * untrapped X error would end the process; a vanished window then reads as zeros or as not shown.
 * PublishWorkArea sets the root properties a window manager would, so that clients find a work
 * area without one running.
 */
#include "tests/support/window_facts.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace gui_test {
namespace {

Display* OurDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

}  // namespace

GdkRectangle WindowRect(unsigned long window) {
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  Window root = None;
  Window child = None;
  int x = 0;
  int y = 0;
  unsigned width = 0;
  unsigned height = 0;
  unsigned border = 0;
  unsigned depth = 0;
  XGetGeometry(OurDisplay(), window, &root, &x, &y, &width, &height, &border, &depth);
  // XGetGeometry's position is relative to the parent, so the window's own origin is translated to
  // the root: at 5,20 inside a borderless parent at 100,40 it becomes 105,60.
  XTranslateCoordinates(OurDisplay(), window, root, 0, 0, &x, &y, &child);
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  return {x, y, static_cast<int>(width), static_cast<int>(height)};
}

bool SameRect(const GdkRectangle& a, const GdkRectangle& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

bool IsShown(unsigned long window) {
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  XWindowAttributes attributes{};
  const Status got = XGetWindowAttributes(OurDisplay(), window, &attributes);
  gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  // IsViewable also needs every ancestor to be mapped; a mapped window in an unmapped parent does
  // not count.
  return got != 0 && attributes.map_state == IsViewable;
}

std::vector<unsigned long> TopWindows() {
  Display* display = OurDisplay();
  Window root = None;
  Window parent = None;
  Window* children = nullptr;
  unsigned count = 0;
  // Children come in stacking order, bottom first, so the topmost window is last in the result.
  XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count);
  std::vector<unsigned long> windows(children, children + count);
  if (children != nullptr) XFree(children);
  return windows;
}

void PublishWorkArea(const GdkRectangle& area) {
  Display* display = OurDisplay();
  const Window root = DefaultRootWindow(display);
  // Never mapped, and kept for as long as the connection lives, since the properties below refer
  // to it by id.
  Window check = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  const auto set = [&](Window window, const char* name, Atom type, const void* data, int count) {
    // Format 32 means an array of C longs to Xlib, even where a long has 64 bits; Window, Atom and
    // `long` all fit that.
    XChangeProperty(display, window, XInternAtom(display, name, False), type, 32, PropModeReplace,
                    static_cast<const unsigned char*>(data), count);
  };
  set(root, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1);
  set(check, "_NET_SUPPORTING_WM_CHECK", XA_WINDOW, &check, 1);
  // Clients such as GDK use a hint only when it is listed here and the check window names itself.
  const Atom supported[] = {XInternAtom(display, "_NET_WORKAREA", False)};
  set(root, "_NET_SUPPORTED", XA_ATOM, supported, 1);
  const long workArea[] = {area.x, area.y, area.width, area.height};
  set(root, "_NET_WORKAREA", XA_CARDINAL, workArea, 4);
  // Waits until the server has handled the requests, so a program started next already finds the
  // properties.
  XSync(display, False);
}

}  // namespace gui_test
