#include "login/background_update_check.h"

#include <atomic>
#include <glib.h>
#include <mutex>

// Held by both threads and by every queued delivery, so a delivery that runs after the owner has
// gone finds it still there.
struct UpdateCheckState {
  BackgroundUpdateCheck::Progress onProgress;
  BackgroundUpdateCheck::Finished onFinished;
  // Read and written on the user-interface thread only.
  bool abandoned = false;         // the owner has gone
  bool outcomeDelivered = false;  // the thread has nothing left to do but end
  std::atomic<bool> threadDone{false};
  UpdateCheckDrop drop;
  std::mutex mutex;
  std::int64_t received = 0;
  std::int64_t total = 0;
  bool progressQueued = false;
  UpdateOutcome outcome = UpdateOutcome::kNoUpdate;
};

namespace {

using Shared = std::shared_ptr<UpdateCheckState>;

// Runs `deliver` with the shared state on the user-interface thread.
void Deliver(const Shared& shared, void (*deliver)(UpdateCheckState&)) {
  struct Delivery {
    Shared shared;
    void (*deliver)(UpdateCheckState&);
  };
  g_main_context_invoke_full(
      nullptr, G_PRIORITY_DEFAULT,
      [](gpointer data) {
        auto* delivery = static_cast<Delivery*>(data);
        if (!delivery->shared->abandoned) delivery->deliver(*delivery->shared);
        return G_SOURCE_REMOVE;
      },
      new Delivery{shared, deliver}, [](gpointer data) { delete static_cast<Delivery*>(data); });
}

void DeliverProgress(UpdateCheckState& shared) {
  std::int64_t received = 0;
  std::int64_t total = 0;
  {
    const std::lock_guard<std::mutex> guard(shared.mutex);
    shared.progressQueued = false;
    received = shared.received;
    total = shared.total;
  }
  if (shared.onProgress) shared.onProgress(received, total);
}

void DeliverOutcome(UpdateCheckState& shared) {
  shared.outcomeDelivered = true;
  if (shared.onFinished) shared.onFinished(shared.outcome);
}

// On the check's thread: the newest progress, delivered once however often it changes meanwhile.
void ReportProgress(const Shared& shared, std::int64_t received, std::int64_t total) {
  const std::lock_guard<std::mutex> guard(shared->mutex);
  shared->received = received;
  shared->total = total;
  if (shared->progressQueued) return;
  shared->progressQueued = true;
  Deliver(shared, DeliverProgress);
}

void RunCheck(const Shared& shared, const std::shared_future<void>& installed) {
  if (installed.valid()) installed.wait();
  // Dropped while the installation ran: nothing is begun.
  if (!shared->drop.IsDropped()) {
    shared->outcome = RunUpdateCheck(shared->drop, [&shared](std::int64_t received, std::int64_t total) {
      ReportProgress(shared, received, total);
    });
  }
  // Queued after every progress delivery, so the outcome comes last.
  Deliver(shared, DeliverOutcome);
  shared->threadDone = true;
}

}  // namespace

BackgroundUpdateCheck::BackgroundUpdateCheck(std::shared_future<void> installed, Progress onProgress,
                                             Finished onFinished)
    : state_(std::make_shared<UpdateCheckState>()) {
  state_->onProgress = std::move(onProgress);
  state_->onFinished = std::move(onFinished);
  thread_ = std::thread(RunCheck, state_, std::move(installed));
}

bool BackgroundUpdateCheck::Drop() { return state_->drop.Drop(); }

BackgroundUpdateCheck::~BackgroundUpdateCheck() {
  state_->abandoned = true;
  // A thread that has reported is as good as ended; one that runs on is not waited for.
  if (state_->threadDone || state_->outcomeDelivered) {
    thread_.join();
  } else {
    thread_.detach();
  }
}
