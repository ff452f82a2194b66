#pragma once
// A repeating timer of the user-interface thread: `tick` runs every period from Start until Stop or
// until the timer goes. A window keeps one per purpose, named for it (the overlay's spinner, the
// main window's re-fit), instead of numbering its timers.
//
//   platform::Timer spinner_{[this] { TurnSpinner(); }};
//   spinner_.Start(200);
//   spinner_.Stop();

#include <functional>
#include <glib.h>

namespace platform {

class Timer {
 public:
  explicit Timer(std::function<void()> tick);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Starts the timer, or starts it again from now with this period when it runs.
  void Start(unsigned periodMs);
  // Also from the tick itself: no further tick comes.
  void Stop();
  bool IsRunning() const { return source_ != 0; }

 private:
  static gboolean Tick(gpointer self);

  std::function<void()> tick_;
  guint source_ = 0;
};

}  // namespace platform
