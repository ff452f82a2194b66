#include "platform/window/window_message.h"

#include "platform/window/dialog.h"
#include "platform/window/ui_thread.h"
#include "platform/window/window_registry.h"
#include "platform/window/x11_message_channel.h"

namespace platform {

namespace {

long SendFromUiThread(WindowHandle window, unsigned message, long wParam, long lParam) {
  if (Dialog* local = window_registry::Find(window)) return local->HandleMessage(message, wParam, lParam);
  return x11_message_channel::Send(window, message, wParam, lParam);
}

}  // namespace

long SendMessage(WindowHandle window, unsigned message, long wParam, long lParam) {
  if (window == 0) return 0;
  long result = 0;
  RunOnUiThread([&] { result = SendFromUiThread(window, message, wParam, lParam); });
  return result;
}

bool PostMessage(WindowHandle window, unsigned message, long wParam, long lParam) {
  if (window == 0) return false;
  if (IsUiThread() && window_registry::Find(window) == nullptr) {
    return x11_message_channel::Post(window, message, wParam, lParam);
  }
  // The window is looked up again when the message comes up: it may be gone by then.
  QueueOnUiThread([=] {
    if (Dialog* local = window_registry::Find(window)) {
      local->HandleMessage(message, wParam, lParam);
    } else {
      x11_message_channel::Post(window, message, wParam, lParam);
    }
  });
  return true;
}

bool WindowExists(WindowHandle window) {
  bool exists = false;
  RunOnUiThread([&] { exists = x11_message_channel::Exists(window); });
  return exists;
}

int WindowOwnerProcess(WindowHandle window) {
  int process = 0;
  RunOnUiThread([&] { process = x11_message_channel::OwnerProcess(window); });
  return process;
}

}  // namespace platform
