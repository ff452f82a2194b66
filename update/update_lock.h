#pragma once
// One launcher at a time updates. The lock is an advisory lock on a file in the cache folder,
// held for the life of the object; the system releases it when the process ends, however it
// ends, so a launcher that crashed or handed over never leaves it taken. The file itself stays.

#include <chrono>
#include <string>

class UpdateLock {
 public:
  // Takes the lock, waiting at most `wait` for another process to let it go (0: not at all).
  // Makes the cache folder (one level) when it is missing.
  UpdateLock(const std::string& cacheFolder, std::chrono::milliseconds wait);
  ~UpdateLock();
  UpdateLock(const UpdateLock&) = delete;
  UpdateLock& operator=(const UpdateLock&) = delete;

  bool IsHeld() const { return fd_ >= 0; }

  // Leaves a held lock taken when the object goes: the system lets it go with the process.
  void HoldUntilProcessEnds() { fd_ = -1; }

 private:
  int fd_ = -1;
};
