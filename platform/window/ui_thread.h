#pragma once
// The user-interface thread: the thread that runs the GTK main loop and owns every window. Worker
// threads reach it only through these calls (and the window messages built on them).

#include <functional>
#include <memory>

namespace platform {

bool IsUiThread();

// Runs `task` on the user-interface thread and waits until it has run; on that thread itself it
// runs at once.
void RunOnUiThread(const std::function<void()>& task);

// Queues `task` for the user-interface thread's main loop, from any thread; it never runs before
// this call returns.
void QueueOnUiThread(std::function<void()> task);

// A call back from worker threads into an object of the user-interface thread that may be gone by
// the time a worker is done: the object owns the UiCallback, a worker gets its Caller(). Calling it
// runs the function on the user-interface thread and waits for it; once the UiCallback is gone it
// does nothing.
//
//   platform::UiCallback cleaned_{[this] { overlay_.HideOverlay(); }};
//   StartCacheCleanThread(gameWindow, cleaned_.Caller());
class UiCallback {
 public:
  explicit UiCallback(std::function<void()> call);
  std::function<void()> Caller() const;

 private:
  std::shared_ptr<const std::function<void()>> call_;
};

}  // namespace platform
