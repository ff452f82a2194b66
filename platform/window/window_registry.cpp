/*
 * Maps handles to Dialog pointers in one static map created on first use; it does not own the
 * dialogs.
 */
#include "platform/window/window_registry.h"

#include <unordered_map>

namespace platform::window_registry {

namespace {

std::unordered_map<WindowHandle, Dialog*>& Windows() {
  static std::unordered_map<WindowHandle, Dialog*> windows;
  return windows;
}

}  // namespace

// Adding a handle again replaces its earlier window.
void Add(WindowHandle handle, Dialog* window) { Windows()[handle] = window; }

void Remove(WindowHandle handle) { Windows().erase(handle); }

Dialog* Find(WindowHandle handle) {
  const auto found = Windows().find(handle);
  return found == Windows().end() ? nullptr : found->second;
}

}  // namespace platform::window_registry
