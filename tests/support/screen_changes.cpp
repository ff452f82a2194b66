/*
 * Selects the root window's child events and turns those that pass through GDK's event filter into
 * a list of windows shown and hidden. The list grows as GDK handles events, so Mark first drains
 * what is pending and then returns the list's length as an index. The searches scan forward from
 * such an index but handle no events themselves, so the main loop has to run between the action
 * under test and the search.
 */
#include "tests/support/screen_changes.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>

#include "tests/support/window_facts.h"

namespace gui_test {

namespace {

Display* OurDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

}  // namespace

ScreenChanges::ScreenChanges() {
  Display* display = OurDisplay();
  XWindowAttributes root{};
  XGetWindowAttributes(display, DefaultRootWindow(display), &root);
  // XSelectInput replaces this client's whole mask on the window, so the bits already selected
  // over this connection are carried over.
  XSelectInput(display, DefaultRootWindow(display), root.your_event_mask | SubstructureNotifyMask);
  gdk_window_add_filter(nullptr, Record, this);
}

ScreenChanges::~ScreenChanges() { gdk_window_remove_filter(nullptr, Record, this); }

std::size_t ScreenChanges::Mark() const {
  // The round trip brings in the reports of everything the server has done so far; without it a
  // late one would land after the mark.
  XSync(OurDisplay(), False);
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
  return changes_.size();
}

unsigned long ScreenChanges::ShownAt(std::size_t mark, const GdkRectangle& place) const {
  for (std::size_t i = mark; i < changes_.size(); ++i) {
    if (changes_[i].shown && SameRect(changes_[i].place, place)) return changes_[i].window;
  }
  return 0;
}

unsigned long ScreenChanges::ShownFrom(std::size_t mark, GdkPoint corner) const {
  for (std::size_t i = mark; i < changes_.size(); ++i) {
    if (changes_[i].shown && changes_[i].place.x == corner.x && changes_[i].place.y == corner.y) {
      return changes_[i].window;
    }
  }
  return 0;
}

bool ScreenChanges::HiddenSince(std::size_t mark, unsigned long window) const {
  for (std::size_t i = mark; i < changes_.size(); ++i) {
    if (!changes_[i].shown && changes_[i].window == window) return true;
  }
  return false;
}

GdkFilterReturn ScreenChanges::Record(GdkXEvent* native, GdkEvent*, gpointer data) {
  auto* self = static_cast<ScreenChanges*>(data);
  const auto* event = static_cast<const XEvent*>(native);
  const Window root = DefaultRootWindow(OurDisplay());
  // A window whose own structure events are selected reports the same map with itself as `event`;
  // taking the root's copy alone avoids double entries.
  if (event->type == MapNotify && event->xmap.event == root) {
    // MapNotify carries no geometry, so the place is the one at handling time, and all zeros if
    // the window is already gone.
    self->changes_.push_back({event->xmap.window, WindowRect(event->xmap.window), true});
  } else if (event->type == UnmapNotify && event->xunmap.event == root) {
    self->changes_.push_back({event->xunmap.window, {}, false});
  }
  return GDK_FILTER_CONTINUE;
}

}  // namespace gui_test
