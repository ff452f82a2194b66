/*
 * Reads, writes and copies files through raw descriptors and lists folders, reporting failures as
 * errno values or false. WriteFileAtomically and CopyFileAtomically both go through
 * FileWrittenBeside: its constructor creates a temporary file, Append fills it, and Place sets the
 * mode, syncs, closes and renames it. Place gives up the descriptor, so nothing can be appended
 * afterwards; the destructor removes a file that was not placed.
 */
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr std::size_t kCopyBufferSize = 1 << 16;

// Moves `from` to `to` unless `to` exists, in one step. File systems without that kind of rename
// (NFS among them) get the same through a hard link.
int RenameWithoutReplacing(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return errno;
  // link() fails with EEXIST when `to` exists, which keeps the no-replace rule; for a moment both
  // names point to the same file.
  if (::link(from.c_str(), to.c_str()) != 0) return errno;
  ::unlink(from.c_str());
  return 0;
}

bool IsDotEntry(const char* name) { return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0; }

bool ListEntries(DIR* listing, const std::function<bool(const dirent& entry)>& visit) {
  if (listing == nullptr) return false;
  while (const dirent* entry = ::readdir(listing)) {
    if (!IsDotEntry(entry->d_name) && !visit(*entry)) break;
  }
  ::closedir(listing);
  return true;
}

}  // namespace

int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    // A write of 0 bytes becomes EIO, as retrying it could loop for ever. After a short write, say
    // 4 of 10 bytes, the next round offers the remaining 6.
    if (written <= 0) return written < 0 ? errno : EIO;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

ssize_t ReadRetrying(int fd, void* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return got;
  }
}

bool ReadWholeFile(const std::string& path, std::string& content) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  content.clear();
  char buffer[kCopyBufferSize];
  ssize_t got = 0;
  while ((got = ReadRetrying(fd, buffer, sizeof buffer)) > 0) content.append(buffer, static_cast<std::size_t>(got));
  ::close(fd);
  return got == 0;
}

// mkostemp() turns the X's into letters and digits.
constexpr std::string_view kWrittenBesideSuffix = ".XXXXXX";

FileWrittenBeside::FileWrittenBeside(const std::string& target)
    : target_(target), path_(target + std::string(kWrittenBesideSuffix)) {
  // mkostemp() writes the chosen name into path_ itself; on failure path_ is emptied so the
  // destructor has nothing to unlink.
  fd_ = ::mkostemp(path_.data(), O_CLOEXEC);
  if (fd_ < 0) {
    error_ = errno;
    path_.clear();
  }
}

FileWrittenBeside::~FileWrittenBeside() {
  if (fd_ >= 0) ::close(fd_);
  if (!path_.empty()) ::unlink(path_.c_str());
}

bool FileWrittenBeside::Append(std::string_view bytes) {
  if (fd_ < 0) return false;
  error_ = WriteAll(fd_, bytes);
  return error_ == 0;
}

bool FileWrittenBeside::Place(mode_t mode, Placement placement, std::optional<std::time_t> modificationTime) {
  if (fd_ < 0) return false;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {modificationTime.value_or(0), 0}};
  // fsync comes last so the mode and time are flushed with the bytes, before the rename shows them
  // under the target's name.
  if (::fchmod(fd_, mode) != 0 || (modificationTime && ::futimens(fd_, times) != 0) || ::fsync(fd_) != 0) {
    error_ = errno;
    return false;
  }
  const int fd = fd_;
  // Cleared before the close, so the destructor cannot close the same number again even when
  // close() reports an error.
  fd_ = -1;
  if (::close(fd) != 0) {
    error_ = errno;
    return false;
  }
  if (placement == Placement::kReplaceExisting) {
    error_ = ::rename(path_.c_str(), target_.c_str()) == 0 ? 0 : errno;
  } else {
    error_ = RenameWithoutReplacing(path_, target_);
  }
  if (error_ != 0) return false;
  path_.clear();
  return true;
}

bool IsNameWrittenBeside(std::string_view targetName, std::string_view name) {
  // The length test comes first and keeps the index in range: for a.txt (5) and a.txt.Ab3xY9 (12 =
  // 5 + 7) the dot is at index 5.
  if (name.size() != targetName.size() + kWrittenBesideSuffix.size() || !name.starts_with(targetName) ||
      name[targetName.size()] != '.') {
    return false;
  }
  for (const char c : name.substr(targetName.size() + 1)) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

int WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode) {
  FileWrittenBeside file(path);
  if (!file.Append(content) || !file.Place(mode)) return file.error();
  return 0;
}

int CopyFileAtomically(const std::string& source, const std::string& target, mode_t mode) {
  const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  FileWrittenBeside file(target);
  char buffer[kCopyBufferSize];
  ssize_t got = 0;
  while (file.IsOpen() && (got = ReadRetrying(in, buffer, sizeof buffer)) > 0) {
    if (!file.Append({buffer, static_cast<std::size_t>(got)})) break;
  }
  // Saved before close() can change errno. If the temporary file could not be created, the loop
  // never ran and got is still 0, so file.error() gives the reason.
  const int readError = got < 0 ? errno : 0;
  ::close(in);
  if (file.error() != 0) return file.error();
  if (readError != 0) return readError;
  return file.Place(mode) ? 0 : file.error();
}

bool ForEachFolderEntry(const std::string& folder, const std::function<bool(const dirent& entry)>& visit) {
  return ListEntries(::opendir(folder.c_str()), visit);
}

bool ForEachFolderEntry(int folderFd, const std::function<bool(const dirent& entry)>& visit) {
  DIR* listing = ::fdopendir(folderFd);
  // A successful fdopendir() owns the descriptor and closedir() closes it; after a failure it must
  // be closed here.
  if (listing == nullptr) ::close(folderFd);
  return ListEntries(listing, visit);
}

}  // namespace platform
