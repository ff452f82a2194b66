/*
 * Owns one append-only descriptor and remembers the size found at opening, to which callers add
 * what they append.
 */
#include "update/download_file.h"

#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files.h"

DownloadFile::DownloadFile(const std::string& path) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0755);
  if (fd_ < 0) return;
  struct stat info {};
  if (::fstat(fd_, &info) == 0) sizeBefore_ = info.st_size;
}

DownloadFile::~DownloadFile() { Close(); }

bool DownloadFile::Append(std::string_view bytes) {
  error_ = platform::WriteAll(fd_, bytes);
  return error_ == 0;
}

std::string DownloadFile::ErrorText() const { return error_ == 0 ? std::string() : std::strerror(error_); }

void DownloadFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  // Forgetting the descriptor lets the destructor run after an explicit Close() without closing it
  // twice.
  fd_ = -1;
}
