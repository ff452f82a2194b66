/*
 * Both calls race to move state_ out of kRunning, and nothing moves it back.
 */
#include "update/update_check_drop.h"

bool UpdateCheckDrop::Drop() {
  State seen = State::kRunning;
  // A failed exchange loads the current state into seen, so a repeated drop still returns true.
  if (!state_.compare_exchange_strong(seen, State::kDropped) && seen != State::kDropped) return false;
  dropped_ = true;
  return true;
}

bool UpdateCheckDrop::MayStartNewBuild() {
  State seen = State::kRunning;
  return state_.compare_exchange_strong(seen, State::kStartingNewBuild) || seen == State::kStartingNewBuild;
}
