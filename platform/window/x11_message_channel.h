#pragma once
// Window messages between processes, carried as X11 ClientMessage events on the receiving window.
// User-interface thread only (it uses GTK's X connection); window_message.cpp routes to it.
// This is where a numbered message becomes a call: any client of the display can send such an
// event, so a window gets only the messages it accepts from other processes, each decoded into the
// handler it accepted it with (Dialog::AcceptFromOtherProcesses); the rest are answered 0.

#include "platform/window/window_message.h"

namespace platform::x11_message_channel {

// Message numbers are at most kLargestMessage (window_message.cpp makes sure).

// Delivers the message to a window of another process and waits for its answer, at most
// kForeignSendTimeoutMs; 0 when the window does not exist or no answer came in time.
long Send(WindowHandle window, unsigned message, long wParam, long lParam);

// Delivers the message without waiting; false when the window does not exist.
bool Post(WindowHandle window, unsigned message, long wParam, long lParam);

bool Exists(WindowHandle window);

// The process of the X client that made `window`, as the X server knows it from the client's
// connection (X-Resource extension): unlike a window property, no other client can fake it.
// 0 when unknown (no such window, a remote client, a server without the extension).
int OwnerProcess(WindowHandle window);

// Starts taking messages for this process's windows off the X connection (once is enough).
void StartReceiving();

}  // namespace platform::x11_message_channel
