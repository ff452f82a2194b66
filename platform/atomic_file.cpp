/*
 * Replaces files whole. Content is written to a temporary sibling of the target, and CommitAs,
 * called last, moves it into place; on an earlier return the sibling's destructor removes it.
 * Failures travel as errno, read right after the failing call, before a later call can overwrite
 * it.
 */
#include "platform/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the data: with 4 of 10 bytes taken, the loop goes on at the
    // fifth with 6 left.
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

// A temporary file beside `target`, so that the final rename stays on one file system.
class TemporarySibling {
 public:
  explicit TemporarySibling(const std::string& target) : path_(target + ".XXXXXX") {
    fd_ = ::mkstemp(path_.data());
    // An empty path tells the destructor that there is no file to remove.
    if (fd_ < 0) path_.clear();
  }
  ~TemporarySibling() {
    if (fd_ >= 0) ::close(fd_);
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporarySibling(const TemporarySibling&) = delete;
  TemporarySibling& operator=(const TemporarySibling&) = delete;

  int fd() const { return fd_; }

  // Flushes, closes and renames the file over `target`; 0 or the errno of the failing step.
  int CommitAs(const std::string& target, mode_t mode) {
    // mkstemp creates the file readable and writable by its owner only, so the wanted mode is set
    // here, before the rename shows the file under its final name.
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) return errno;
    const int fd = fd_;
    // Given up before the close, so that the destructor cannot close the same descriptor number
    // again, even when close fails.
    fd_ = -1;
    if (::close(fd) != 0) return errno;
    if (::rename(path_.c_str(), target.c_str()) != 0) return errno;
    // The temporary name is gone after the rename; clearing it keeps the destructor from
    // unlinking.
    path_.clear();
    return 0;
  }

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace

int WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode) {
  TemporarySibling temporary(path);
  if (temporary.fd() < 0) return errno;
  if (!WriteAll(temporary.fd(), content.data(), content.size())) return errno;
  return temporary.CommitAs(path, mode);
}

int CopyFileAtomically(const std::string& source, const std::string& target) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  TemporarySibling temporary(target);
  if (temporary.fd() < 0) {
    // Saved first, because close may change errno.
    const int error = errno;
    ::close(in);
    return error;
  }
  char buffer[1 << 16];
  int error = 0;
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = errno;
      break;
    }
    if (got == 0) break;
    if (!WriteAll(temporary.fd(), buffer, static_cast<std::size_t>(got))) {
      error = errno;
      break;
    }
  }
  ::close(in);
  if (error != 0) return error;
  return temporary.CommitAs(target, 0755);
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char buffer[1 << 16];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ok = false;
    if (got <= 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return ok;
}

}  // namespace platform
