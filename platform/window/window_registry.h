#pragma once
// This process's windows by handle, so that a message for a handle finds its window object.
// User-interface thread only.

#include "platform/window/window_message.h"

namespace platform {

class Dialog;

namespace window_registry {

void Add(WindowHandle handle, Dialog* window);
void Remove(WindowHandle handle);
// nullptr when the handle is not a window of this process.
Dialog* Find(WindowHandle handle);

}  // namespace window_registry
}  // namespace platform
