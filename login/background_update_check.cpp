#include "login/background_update_check.h"

#include <atomic>
#include <glib.h>
#include <memory>
#include <mutex>
#include <thread>

#include "update/update_check.h"

namespace {

// What the check's thread and the user-interface thread share. Held by both sides and by every
// queued delivery, so a delivery that runs after the wait has ended finds it still there.
struct CheckState {
  std::function<void(std::int64_t, std::int64_t)> onProgress;
  std::atomic<bool> finished{false};
  UpdateOutcome outcome = UpdateOutcome::kNoUpdate;  // set before `finished`
  std::mutex mutex;
  std::int64_t received = 0;
  std::int64_t total = 0;
  bool deliveryQueued = false;
};

gboolean DeliverProgress(gpointer data) {
  auto& state = **static_cast<std::shared_ptr<CheckState>*>(data);
  std::int64_t received = 0;
  std::int64_t total = 0;
  {
    const std::lock_guard<std::mutex> guard(state.mutex);
    state.deliveryQueued = false;
    received = state.received;
    total = state.total;
  }
  if (!state.finished) state.onProgress(received, total);
  return G_SOURCE_REMOVE;
}

void ReleaseState(gpointer data) { delete static_cast<std::shared_ptr<CheckState>*>(data); }

}  // namespace

UpdateOutcome RunUpdateCheckBesideUi(const std::function<void(std::int64_t, std::int64_t)>& onProgress) {
  auto state = std::make_shared<CheckState>();
  state->onProgress = onProgress;
  std::thread check([state] {
    state->outcome = RunUpdateCheck([&state](std::int64_t received, std::int64_t total) {
      const std::lock_guard<std::mutex> guard(state->mutex);
      state->received = received;
      state->total = total;
      if (state->deliveryQueued) return;
      state->deliveryQueued = true;
      g_main_context_invoke_full(nullptr, G_PRIORITY_DEFAULT, DeliverProgress,
                                 new std::shared_ptr<CheckState>(state), ReleaseState);
    });
    state->finished = true;
    g_main_context_wakeup(nullptr);
  });
  while (!state->finished) g_main_context_iteration(nullptr, TRUE);
  check.join();
  return state->outcome;
}
