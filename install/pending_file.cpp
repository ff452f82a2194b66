/*
 * Fills a temporary file beside the target, then renames it into place. Callers check that it
 * opened, append the contents and place it once. A non-empty path_ means there is still a file for
 * the destructor to remove, and a non-negative fd_ one to close.
 */
#include "install/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Moves `from` to `to` unless `to` exists, in one step. File systems without that kind of rename
// (NFS among them) get the same through a hard link.
bool RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // link() fails when the target exists, which gives the same refusal to replace.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

PendingFile::PendingFile(const std::string& target) : target_(target), path_(target + ".XXXXXX") {
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) path_.clear();
}

PendingFile::~PendingFile() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool PendingFile::Append(const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool PendingFile::Place(mode_t mode, std::time_t modificationTime, Placement placement) {
  const struct timespec times[2] = {{0, UTIME_OMIT}, {modificationTime, 0}};
  // The time is set after the last write, which would change it again; syncing before the rename
  // keeps a crash from leaving the final name on unwritten contents.
  if (::fchmod(fd_, mode) != 0 || ::futimens(fd_, times) != 0 || ::fsync(fd_) != 0) return false;
  const int fd = fd_;
  // Cleared before closing, so the destructor cannot close the descriptor a second time.
  fd_ = -1;
  if (::close(fd) != 0) return false;
  const bool placed = placement == Placement::kReplaceExisting
                          ? ::rename(path_.c_str(), target_.c_str()) == 0
                          : RenameWithoutReplacing(path_, target_);
  if (placed) path_.clear();
  return placed;
}
