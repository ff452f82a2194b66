/*
 * Takes an exclusive flock on a file in the cache folder, retrying until it succeeds or the wait
 * is over; the open descriptor carries the lock, and closing it gives the lock back.
 */
#include "update/update_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr char kLockFileName[] = "/zvveltristmp.lock";
constexpr std::chrono::milliseconds kRetryInterval{50};

}  // namespace

UpdateLock::UpdateLock(const std::string& cacheFolder, std::chrono::milliseconds wait) {
  ::mkdir(cacheFolder.c_str(), 0755);
  // Not inherited: the lock must end with this process, not with a build it starts.
  const int fd = ::open((cacheFolder + kLockFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + wait;
  // The lock is tried before the clock is read, so a wait of 0 still gets a free lock.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (std::chrono::steady_clock::now() >= giveUp) {
      ::close(fd);
      return;
    }
    std::this_thread::sleep_for(kRetryInterval);
  }
  fd_ = fd;
}

UpdateLock::~UpdateLock() {
  if (fd_ >= 0) ::close(fd_);
}
