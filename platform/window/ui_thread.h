#pragma once
// The user-interface thread: the thread that runs the GTK main loop and owns every window. Worker
// threads reach it only through these calls (and the window messages built on them).

#include <functional>

namespace platform {

bool IsUiThread();

// Runs `task` on the user-interface thread and waits until it has run; on that thread itself it
// runs at once.
void RunOnUiThread(const std::function<void()>& task);

// Queues `task` for the user-interface thread's main loop, from any thread; it never runs before
// this call returns.
void QueueOnUiThread(std::function<void()> task);

}  // namespace platform
