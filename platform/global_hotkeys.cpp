#include "platform/global_hotkeys.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>
#include <gdk/gdkx.h>

namespace platform {

namespace {

// The lock modifiers a grab must also cover: CapsLock (Lock) and NumLock (Mod2 on every
// ordinary keymap).
constexpr unsigned kLockVariants[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

unsigned XModifierMask(unsigned modifiers) {
  unsigned mask = 0;
  if (modifiers & 1) mask |= Mod1Mask;
  if (modifiers & 2) mask |= ControlMask;
  if (modifiers & 4) mask |= ShiftMask;
  return mask;
}

Display* XDisplay() { return GDK_DISPLAY_XDISPLAY(gdk_display_get_default()); }

GdkFilterReturn HotkeyFilter(GdkXEvent* xevent, GdkEvent*, gpointer self) {
  const auto* event = static_cast<XEvent*>(xevent);
  if (event->type != KeyPress) return GDK_FILTER_CONTINUE;
  return static_cast<GlobalHotkeys*>(self)->HandleKeyPress(event->xkey.keycode, event->xkey.state)
             ? GDK_FILTER_REMOVE
             : GDK_FILTER_CONTINUE;
}

}  // namespace

unsigned long KeySymForKeyCode(unsigned keyCode) {
  if (keyCode >= 'A' && keyCode <= 'Z') return XK_a + (keyCode - 'A');
  if (keyCode >= '0' && keyCode <= '9') return XK_0 + (keyCode - '0');
  if (keyCode >= 112 && keyCode <= 123) return XK_F1 + (keyCode - 112);
  if (keyCode >= 96 && keyCode <= 105) return XK_KP_0 + (keyCode - 96);
  switch (keyCode) {
    case 16: return XK_Shift_L;
    case 17: return XK_Control_L;
    case 18: return XK_Alt_L;
    case 32: return XK_space;
    case 33: return XK_Prior;
    case 34: return XK_Next;
    case 35: return XK_End;
    case 36: return XK_Home;
    case 37: return XK_Left;
    case 38: return XK_Up;
    case 39: return XK_Right;
    case 40: return XK_Down;
    case 45: return XK_Insert;
    case 46: return XK_Delete;
    case 106: return XK_KP_Multiply;
    case 107: return XK_KP_Add;
    case 109: return XK_KP_Subtract;
    case 110: return XK_KP_Decimal;
    case 111: return XK_KP_Divide;
    case 186: return XK_semicolon;
    case 187: return XK_equal;
    case 188: return XK_comma;
    case 189: return XK_minus;
    case 190: return XK_period;
    case 191: return XK_slash;
    case 192: return XK_grave;
    case 219: return XK_bracketleft;
    case 220: return XK_backslash;
    case 221: return XK_bracketright;
    case 222: return XK_apostrophe;
    default: return 0;
  }
}

GlobalHotkeys::GlobalHotkeys(std::function<void(int id)> onHotKey) : onHotKey_(std::move(onHotKey)) {
  gdk_window_add_filter(gdk_get_default_root_window(),
                        HotkeyFilter, this);
}

GlobalHotkeys::~GlobalHotkeys() {
  while (!grabs_.empty()) Unregister(grabs_.begin()->first);
  gdk_window_remove_filter(gdk_get_default_root_window(),
                           HotkeyFilter, this);
}

bool GlobalHotkeys::Register(int id, unsigned modifiers, unsigned keyCode) {
  Unregister(id);
  const unsigned long keysym = KeySymForKeyCode(keyCode);
  // Key code 0 is X's AnyKey: a key outside the table must never become a grab of every key.
  const unsigned keycode = keysym == 0 ? 0 : XKeysymToKeycode(XDisplay(), keysym);
  if (keycode == 0) return false;
  const Grab grab{keycode, XModifierMask(modifiers)};
  GdkDisplay* display = gdk_display_get_default();
  const Window root = GDK_WINDOW_XID(gdk_get_default_root_window());
  gdk_x11_display_error_trap_push(display);
  for (unsigned locks : kLockVariants) {
    XGrabKey(XDisplay(), static_cast<int>(grab.keycode), grab.mask | locks, root, False, GrabModeAsync,
             GrabModeAsync);
  }
  // Another client holding the combination answers BadAccess.
  if (gdk_x11_display_error_trap_pop(display) != 0) {
    gdk_x11_display_error_trap_push(display);
    for (unsigned locks : kLockVariants) XUngrabKey(XDisplay(), static_cast<int>(grab.keycode), grab.mask | locks, root);
    gdk_x11_display_error_trap_pop_ignored(display);
    return false;
  }
  grabs_[id] = grab;
  return true;
}

void GlobalHotkeys::Unregister(int id) {
  const auto found = grabs_.find(id);
  if (found == grabs_.end()) return;
  GdkDisplay* display = gdk_display_get_default();
  const Window root = GDK_WINDOW_XID(gdk_get_default_root_window());
  gdk_x11_display_error_trap_push(display);
  for (unsigned locks : kLockVariants) {
    XUngrabKey(XDisplay(), static_cast<int>(found->second.keycode), found->second.mask | locks, root);
  }
  gdk_x11_display_error_trap_pop_ignored(display);
  grabs_.erase(found);
}

bool GlobalHotkeys::HandleKeyPress(unsigned keycode, unsigned state) {
  const unsigned modifiers = state & (Mod1Mask | ControlMask | ShiftMask);
  for (const auto& [id, grab] : grabs_) {
    if (grab.keycode == keycode && grab.mask == modifiers) {
      const int firedId = id;  // the handler may change the grabs
      onHotKey_(firedId);
      return true;
    }
  }
  return false;
}

}  // namespace platform
