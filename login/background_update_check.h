#pragma once
// The update check (update/update_check.h) on a thread of its own beside the login screen: the
// windows paint, answer the window manager and show the download's progress while it runs. What
// it reports reaches the owner on the user-interface thread, and nothing reaches it any more once
// the owner has let the check go.
//
// The check compares an offered build with the installed one, so it waits for an installation
// still running on its own thread first. A check that is dropped stops within about a second and
// starts no new build, unless it had begun to already; either way its outcome follows.
//
//   BackgroundUpdateCheck check(installed, [](auto received, auto total) {…}, [](UpdateOutcome outcome) {…});
//   if (!check.Drop()) { the outcome will be kNewBuildStarted, unless the start fails }

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <thread>

#include "update/update_check.h"

// What the check's thread and the user-interface thread share (background_update_check.cpp).
struct UpdateCheckState;

class BackgroundUpdateCheck {
 public:
  // Bytes of a build download so far and the announced total; progress that arrives faster than
  // it is shown is merged, the newest wins.
  using Progress = std::function<void(std::int64_t received, std::int64_t total)>;
  using Finished = std::function<void(UpdateOutcome outcome)>;

  // Starts the check at once, on its thread once `installed` is ready (when it is valid).
  BackgroundUpdateCheck(std::shared_future<void> installed, Progress onProgress, Finished onFinished);
  // A check still running is left to run: only the end of the process stops it, and nothing of it
  // reaches the owner any more. One whose outcome has arrived is joined.
  ~BackgroundUpdateCheck();
  BackgroundUpdateCheck(const BackgroundUpdateCheck&) = delete;
  BackgroundUpdateCheck& operator=(const BackgroundUpdateCheck&) = delete;

  // No new build is wanted any more (update/update_check_drop.h): true when none will be started.
  bool Drop();

 private:
  std::shared_ptr<UpdateCheckState> state_;
  std::thread thread_;
};
