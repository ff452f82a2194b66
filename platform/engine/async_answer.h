#pragma once
// Waiting, for at most a bound, for an answer that the engine gives later through a callback on
// the user-interface thread, whichever thread asks: on the user-interface thread its main loop
// runs meanwhile; any other thread blocks until the answer or the bound. An answer that comes after
// the wait gave up is dropped without harm.
//
//   std::optional<bool> stored = AwaitAnswer<bool>(
//       [&](AnswerSlot<bool> slot) { engine_call(…, Finished, slot.Release()); }, std::chrono::seconds(10));
//   …and in Finished(…, gpointer data): AnswerSlot<bool>::Reclaim(data).Give(true);

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "platform/main_loop_wait.h"
#include "platform/window/ui_thread.h"

namespace platform {

template <typename T>
class AnswerSlot {
 public:
  AnswerSlot() : state_(std::make_shared<State>()) {}

  void Give(T value) const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    state_->answer = std::move(value);
    state_->arrived.notify_all();
  }

  // For a C callback's data pointer; the callback takes it back with Reclaim, exactly once.
  void* Release() const { return new AnswerSlot(*this); }
  static AnswerSlot Reclaim(void* data) {
    const std::unique_ptr<AnswerSlot> slot(static_cast<AnswerSlot*>(data));
    return *slot;
  }

  std::optional<T> Wait(std::chrono::milliseconds bound) const {
    if (IsUiThread()) {
      RunMainContextUntil([this] { return Answered(); }, static_cast<int>(bound.count()));
      const std::lock_guard<std::mutex> lock(state_->mutex);
      return state_->answer;
    }
    std::unique_lock<std::mutex> lock(state_->mutex);
    state_->arrived.wait_for(lock, bound, [this] { return state_->answer.has_value(); });
    return state_->answer;
  }

 private:
  struct State {
    std::mutex mutex;
    std::condition_variable arrived;
    std::optional<T> answer;
  };

  bool Answered() const {
    const std::lock_guard<std::mutex> lock(state_->mutex);
    return state_->answer.has_value();
  }

  std::shared_ptr<State> state_;
};

// Starts the request on the user-interface thread with a fresh slot and waits for its answer;
// nothing when no answer came within `bound`.
template <typename T>
std::optional<T> AwaitAnswer(const std::function<void(AnswerSlot<T>)>& start, std::chrono::milliseconds bound) {
  const AnswerSlot<T> slot;
  RunOnUiThread([&] { start(slot); });
  return slot.Wait(bound);
}

}  // namespace platform
