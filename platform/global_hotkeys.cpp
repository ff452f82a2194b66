/*
 * Registers a key combination on the X root window and calls back when it is pressed. The
 * constructor grabs the key and installs HotkeyFilter, which passes key presses to HandleKeyPress;
 * the destructor undoes both. A nonzero keycode_ marks a live grab, and the methods do nothing
 * without one.
 */
#include "platform/global_hotkeys.h"

#include <X11/Xlib.h>
#include <cstdlib>
#include <gdk/gdkx.h>

namespace platform {

namespace {

// The lock modifiers a grab must also cover: CapsLock (Lock) and NumLock (Mod2 on every
// ordinary keymap).
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};
// Masking with these bits leaves the lock keys out: Ctrl+Alt with NumLock on arrives as 4 + 8 + 16
// = 28, and 28 & 13 gives 12, the mask that was asked for.
constexpr unsigned kModifiers = Mod1Mask | ControlMask | ShiftMask;

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

Window Root() { return GDK_WINDOW_XID(gdk_get_default_root_window()); }

void Ungrab(unsigned keycode, unsigned mask) {
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (unsigned locks : kLockVariants) XUngrabKey(XDisplay(), static_cast<int>(keycode), mask | locks, Root());
  gdk_x11_display_error_trap_pop_ignored(display);
}

GdkFilterReturn HotkeyFilter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const auto* event = static_cast<XEvent*>(xevent);
  if (event->type != KeyPress) return GDK_FILTER_CONTINUE;
  return static_cast<GlobalHotkey*>(self)->HandleKeyPress(event->xkey.keycode, event->xkey.state)
             ? GDK_FILTER_REMOVE
             : GDK_FILTER_CONTINUE;
}

}  // namespace

GlobalHotkey::GlobalHotkey(unsigned modifiers, unsigned keysym, std::function<void()> pressed)
    : pressed_(std::move(pressed)), mask_(modifiers & kModifiers) {
  // Key code 0 is X's AnyKey: a key outside the table must never become a grab of every key.
  const unsigned keycode = keysym == 0 ? 0 : XKeysymToKeycode(XDisplay(), keysym);
  if (keycode == 0) return;
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  for (unsigned locks : kLockVariants) {
    XGrabKey(XDisplay(), static_cast<int>(keycode), mask_ | locks, Root(), False, GrabModeAsync, GrabModeAsync);
  }
  // Another client holding the combination answers BadAccess.
  if (gdk_x11_display_error_trap_pop(display) != 0) {
    // Some of the four grabs may have succeeded, so all are released again and errors from the
    // rest are ignored.
    Ungrab(keycode, mask_);
    return;
  }
  keycode_ = keycode;
  // The filter keeps the bare `this`, so the object must stay at this address until its destructor
  // removes the filter.
  gdk_window_add_filter(gdk_get_default_root_window(), HotkeyFilter, this);
}

GlobalHotkey::~GlobalHotkey() {
  if (keycode_ == 0) return;
  gdk_window_remove_filter(gdk_get_default_root_window(), HotkeyFilter, this);
  Ungrab(keycode_, mask_);
}

bool GlobalHotkey::HandleKeyPress(unsigned keycode, unsigned state) {
  if (keycode_ == 0 || keycode != keycode_ || (state & kModifiers) != mask_) return false;
  pressed_();
  return true;
}

// In a Wayland session an X grab does not see keys typed into native Wayland windows.
bool HotkeysReachTheWholeDesktop() { return std::getenv("WAYLAND_DISPLAY") == nullptr; }

}  // namespace platform
