#pragma once
// Window messages: how the processes of the program speak to each other's windows, with numbered
// messages of two parameters, delivered to a window by its handle, the X11 window id
// (Dialog::handle()). Within one process code calls code; the numbers are the protocol between
// processes only, and each is decoded into a call where it arrives (Dialog::AcceptFromOtherProcesses).
// Any thread may send or post; the receiver's handler runs on its user-interface thread.
//
//   long answer = platform::SendMessage(gameWindow, WM_GAMEWND_RESIZE, 1, 0);  // waits
//   platform::PostMessage(gameWindow, WM_GAMEWND_RELOAD, 0, 0);                // queues
//
// The receiving window gets the message as an X11 ClientMessage event. A send waits for the
// receiver's answer at most kForeignSendTimeoutMs and answers 0 when none came; while it waits,
// messages sent to this process's windows are still handled, so two processes may send to each
// other. Parameters and answers travel as 32-bit values, message numbers as 16-bit ones: a larger
// number is never delivered.

#include <cstdint>

namespace platform {

using WindowHandle = unsigned long;

inline constexpr unsigned WM_CLOSE = 0x0010;  // the window is asked to close
inline constexpr unsigned WM_USER = 0x0400;   // the program's own messages start here
inline constexpr unsigned kLargestMessage = 0xFFFF;

inline constexpr int kForeignSendTimeoutMs = 5000;

// Runs the window's handler and answers its result; 0 when there is no such window, it does not
// take the message, or no answer came in time.
long SendMessage(WindowHandle window, unsigned message, long wParam, long lParam);

// Queues the message for the window and returns at once; false when the window is known not to
// exist or the number is too large.
bool PostMessage(WindowHandle window, unsigned message, long wParam, long lParam);

// Whether the X server still has that window, from any thread.
bool WindowExists(WindowHandle window);

// The process id of the program that made the window, as the X server knows it (no program can
// fake it); 0 when unknown. From any thread.
int WindowOwnerProcess(WindowHandle window);

}  // namespace platform
