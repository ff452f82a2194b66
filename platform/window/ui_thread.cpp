#include "platform/window/ui_thread.h"

#include <condition_variable>
#include <glib.h>
#include <mutex>
#include <thread>

namespace platform {

namespace {

// The process's first thread initialises this before main() runs; it is the one that starts GTK.
const std::thread::id uiThread = std::this_thread::get_id();

}  // namespace

bool IsUiThread() { return std::this_thread::get_id() == uiThread; }

void QueueOnUiThread(std::function<void()> task) {
  using Task = std::function<void()>;
  // Default priority: queued work runs before the main loop's redraws, like posted messages.
  g_idle_add_full(
      G_PRIORITY_DEFAULT,
      [](gpointer data) -> gboolean {
        (*static_cast<Task*>(data))();
        return G_SOURCE_REMOVE;
      },
      new Task(std::move(task)), [](gpointer data) { delete static_cast<Task*>(data); });
}

void RunOnUiThread(const std::function<void()>& task) {
  if (IsUiThread()) {
    task();
    return;
  }
  std::mutex mutex;
  std::condition_variable ran;
  bool done = false;
  QueueOnUiThread([&] {
    task();
    std::lock_guard<std::mutex> lock(mutex);
    done = true;
    ran.notify_all();
  });
  std::unique_lock<std::mutex> lock(mutex);
  ran.wait(lock, [&] { return done; });
}

UiCallback::UiCallback(std::function<void()> call)
    : call_(std::make_shared<const std::function<void()>>(std::move(call))) {}

std::function<void()> UiCallback::Caller() const {
  return [weak = std::weak_ptr<const std::function<void()>>(call_)] {
    // Looked at on the user-interface thread, where the owner goes: it cannot go during the call.
    RunOnUiThread([&weak] {
      if (const auto call = weak.lock()) (*call)();
    });
  };
}

}  // namespace platform
