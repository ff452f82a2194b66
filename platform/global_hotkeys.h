#pragma once
// A system-wide hotkey on X11: a passive grab of the key on the root window (also with NumLock
// and CapsLock on, so those locks do not disable the hotkey), held while the object lives. Each
// press runs its handler on the user-interface thread. Keys are X key symbols, modifiers X (and
// GDK) modifier masks: Mod1 (Alt), Control, Shift.
//
//   platform::GlobalHotkey bossKey(0, GDK_KEY_F10, [] { ToggleWindow(); });
//   if (!bossKey.IsHeld()) ...  // another program has the key

#include <functional>

namespace platform {

class GlobalHotkey {
 public:
  GlobalHotkey(unsigned modifiers, unsigned keysym, std::function<void()> pressed);
  ~GlobalHotkey();  // releases the grab
  GlobalHotkey(const GlobalHotkey&) = delete;
  GlobalHotkey& operator=(const GlobalHotkey&) = delete;

  // Whether the grab is in force: false when the key symbol is no key here (0 included) or
  // another client holds the combination.
  bool IsHeld() const { return keycode_ != 0; }

  // Runs the handler when an X key press (key code, modifier state) is this hotkey.
  bool HandleKeyPress(unsigned keycode, unsigned state);

 private:
  std::function<void()> pressed_;
  unsigned keycode_ = 0;  // X key code; 0 while no grab is held
  unsigned mask_ = 0;     // X modifier mask
};

// Whether a held hotkey is pressed wherever the player is: not in a Wayland session, where the
// compositor hands keys to the program's X11 windows only while one of them has the keyboard.
bool HotkeysReachTheWholeDesktop();

}  // namespace platform
