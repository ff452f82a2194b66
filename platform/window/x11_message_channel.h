#pragma once
// Window messages between processes, carried as X11 ClientMessage events on the receiving window.
// User-interface thread only (it uses GTK's X connection); window_message.cpp routes to it.

#include "platform/window/window_message.h"

namespace platform::x11_message_channel {

// Delivers the message to a window of another process and waits for its answer, at most
// kForeignSendTimeoutMs; 0 when the window does not exist or no answer came in time.
long Send(WindowHandle window, unsigned message, long wParam, long lParam);

// Delivers the message without waiting; false when the window does not exist.
bool Post(WindowHandle window, unsigned message, long wParam, long lParam);

bool Exists(WindowHandle window);

// Starts taking messages for this process's windows off the X connection (once is enough).
void StartReceiving();

}  // namespace platform::x11_message_channel
