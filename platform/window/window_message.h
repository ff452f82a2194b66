#pragma once
// Window messages: numbered messages with two parameters, delivered to a window by its handle.
// A handle is the window's X11 window id (Dialog::handle()); it names windows of this process and
// of other processes alike. Any thread may send or post; the handler always runs on the
// user-interface thread of the process that owns the window (Dialog::OnMessage, OnCommand,
// OnClose).
//
//   long answer = platform::SendMessage(gameWindow, WM_GAMEWND_RESIZE, 1, 0);  // waits
//   platform::PostMessage(gameWindow, WM_GAMEWND_RELOAD, 0, 0);                // queues
//
// A window of another process receives the message as an X11 ClientMessage event. A send to it
// waits for the receiver's answer at most kForeignSendTimeoutMs and answers 0 when none came;
// while it waits, messages sent to this process's windows are still handled, so two processes may
// send to each other. Parameters and answers travel between processes as 32-bit values.

#include <cstdint>

namespace platform {

using WindowHandle = unsigned long;

inline constexpr unsigned WM_CLOSE = 0x0010;
inline constexpr unsigned WM_COMMAND = 0x0111;  // wParam: the command id
inline constexpr unsigned WM_USER = 0x0400;     // the program's own messages start here

inline constexpr int kForeignSendTimeoutMs = 5000;

// Runs the window's handler and answers its result; 0 when there is no such window.
long SendMessage(WindowHandle window, unsigned message, long wParam, long lParam);

// Queues the message for the window and returns at once; false when the window is known not to
// exist.
bool PostMessage(WindowHandle window, unsigned message, long wParam, long lParam);

// Whether the X server still has that window, from any thread.
bool WindowExists(WindowHandle window);

// The process id of the program that made the window, as the X server knows it (no program can
// fake it); 0 when unknown. From any thread.
int WindowOwnerProcess(WindowHandle window);

}  // namespace platform
