#pragma once
// Whether a window of any process still exists, asked from a worker thread on an X connection of
// its own: the X server answers a question about a missing window with an error, which this
// connection takes as the answer instead of GTK's process-wide error handling.
//
//   platform::WindowExistence existence;
//   while (existence.Exists(window)) sleep…

#include "platform/window/window_message.h"

typedef struct xcb_connection_t xcb_connection_t;

namespace platform {

class WindowExistence {
 public:
  WindowExistence();
  ~WindowExistence();
  WindowExistence(const WindowExistence&) = delete;
  WindowExistence& operator=(const WindowExistence&) = delete;

  // False also when the display cannot be reached (any more).
  bool Exists(WindowHandle window);

 private:
  xcb_connection_t* connection_;
};

}  // namespace platform
