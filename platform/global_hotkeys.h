#pragma once
// System-wide hotkeys on X11: a passive grab of the key on the root window (also with NumLock
// and CapsLock on, so those locks do not disable the hotkey). A fired hotkey calls the handler
// with its id on the user-interface thread. Key codes are the key-name table's codes, mapped to
// X key symbols here; modifiers are 1 Alt, 2 Control, 4 Shift.

#include <functional>
#include <map>

namespace platform {

class GlobalHotkeys {
 public:
  explicit GlobalHotkeys(std::function<void(int id)> onHotKey);
  ~GlobalHotkeys();  // releases every grab
  GlobalHotkeys(const GlobalHotkeys&) = delete;
  GlobalHotkeys& operator=(const GlobalHotkeys&) = delete;

  // False when the key has no X counterpart or another client holds the combination.
  bool Register(int id, unsigned modifiers, unsigned keyCode);
  void Unregister(int id);
  // Whether the grab for `id` is in force: false when it was never made or another client won it.
  bool IsRegistered(int id) const { return grabs_.count(id) != 0; }

  // Calls the handler when an X key press (key code, modifier state) is one of our hotkeys.
  bool HandleKeyPress(unsigned keycode, unsigned state);

 private:
  struct Grab {
    unsigned keycode;  // X key code
    unsigned mask;     // X modifier mask
  };
  std::function<void(int)> onHotKey_;
  std::map<int, Grab> grabs_;
};

// The X key symbol for a key code of the key-name table, or 0 when there is none.
unsigned long KeySymForKeyCode(unsigned keyCode);

}  // namespace platform
