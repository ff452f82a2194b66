#pragma once
// The owner's word that an update check running on another thread is no longer wanted (the login
// has ended: a game is starting), and the one moment it is weighed against: the check's start of
// its new build. Neither side holds a lock across its own step; whichever comes first wins, and
// the other hears so.
//
//   check's thread:  if (!drop.MayStartNewBuild()) return;  StartUpdateApply(build);
//   owner's thread:  if (drop.Drop()) { nothing will be started } else { the hand-over comes }

#include <atomic>

class UpdateCheckDrop {
 public:
  // True when the check had not begun to start a new build: none will be, and its transfers end
  // within about a second. False when the start has begun.
  bool Drop();
  bool IsDropped() const { return dropped_; }

  // Right before the new build starts: false once dropped. After true, Drop() answers false.
  bool MayStartNewBuild();

  // Raised by Drop(), for the check's transfers (platform::HttpGetLimits::stop).
  const std::atomic<bool>* stopFlag() const { return &dropped_; }

 private:
  enum class State { kRunning, kDropped, kStartingNewBuild };
  std::atomic<State> state_{State::kRunning};
  std::atomic<bool> dropped_{false};
};
