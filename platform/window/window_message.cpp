/*
 * Brings message calls from whichever thread onto the user-interface thread, where the channel may
 * be used. A result comes back through a captured local, except when PostMessage queues from
 * another thread.
 */
#include "platform/window/window_message.h"

#include "platform/window/ui_thread.h"
#include "platform/window/x11_message_channel.h"

namespace platform {

long SendMessage(WindowHandle window, unsigned message, long wParam, long lParam) {
  if (window == 0 || message > kLargestMessage) return 0;
  long result = 0;
  // Capturing by reference relies on RunOnUiThread returning only after the lambda has run.
  RunOnUiThread([&] { result = x11_message_channel::Send(window, message, wParam, lParam); });
  return result;
}

bool PostMessage(WindowHandle window, unsigned message, long wParam, long lParam) {
  if (window == 0 || message > kLargestMessage) return false;
  if (IsUiThread()) return x11_message_channel::Post(window, message, wParam, lParam);
  // Captured by value, since the caller may have returned before this runs; true then means
  // queued, not delivered.
  QueueOnUiThread([=] { x11_message_channel::Post(window, message, wParam, lParam); });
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
