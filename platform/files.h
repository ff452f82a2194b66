#pragma once
// The program's one way with files: whole reads and writes that survive interruptions, files
// written beside their final place and moved there whole (no reader ever sees one half written,
// and a failed write leaves the old file as it was), and walks over a folder's entries.

#include <ctime>
#include <dirent.h>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace platform {

// Writes all of `bytes` to `fd` through short writes and interruptions; 0 or the errno.
int WriteAll(int fd, std::string_view bytes);

// One read(2), repeated when a signal interrupts it.
ssize_t ReadRetrying(int fd, void* buffer, std::size_t size);

// Reads a whole file; false when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& content);

// A file written beside `target` (so the final rename stays on one file system) and moved there
// whole with its mode and, when given, its modification time. Unless placed, it is removed again.
class FileWrittenBeside {
 public:
  explicit FileWrittenBeside(const std::string& target);
  ~FileWrittenBeside();
  FileWrittenBeside(const FileWrittenBeside&) = delete;
  FileWrittenBeside& operator=(const FileWrittenBeside&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Append(std::string_view bytes);

  enum class Placement {
    kReplaceExisting,
    kKeepExisting,  // a file that is there already, or appears meanwhile, stays
  };
  // Flushes the file to disk and moves it into place. False when any step failed or an existing
  // file was kept; the target is then as it was.
  bool Place(mode_t mode, Placement placement = Placement::kReplaceExisting,
             std::optional<std::time_t> modificationTime = std::nullopt);

  // The errno of the step that failed (EEXIST when an existing file was kept).
  int error() const { return error_; }

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
  int error_ = 0;
};

// Whether `name` is one that FileWrittenBeside gives the file it writes for a target named
// `targetName`: that name, a dot and six letters or digits. What such a file is doing there once
// its writer has ended, only the writer could tell; it was killed before placing it.
bool IsNameWrittenBeside(std::string_view targetName, std::string_view name);

// Replaces `path` whole with `content`. Returns 0 on success, otherwise the errno of the failing
// step; the target is then unchanged.
int WriteFileAtomically(const std::string& path, std::string_view content, mode_t mode = 0644);

// Copies `source` over `target` the same way, with mode `mode` (the copy is a program).
// Returns 0 on success, otherwise the errno of the failing step.
int CopyFileAtomically(const std::string& source, const std::string& target, mode_t mode = 0755);

// Calls `visit` for every entry of the folder but "." and ".." until it answers false; false when
// the folder cannot be listed. The descriptor form takes `folderFd` over and closes it.
bool ForEachFolderEntry(const std::string& folder, const std::function<bool(const dirent& entry)>& visit);
bool ForEachFolderEntry(int folderFd, const std::function<bool(const dirent& entry)>& visit);

}  // namespace platform
