#pragma once

#include <ctime>
#include <string>
#include <sys/types.h>

// A file written beside its final place and moved there whole, with its mode and modification
// time, so that no reader (another launcher starting at the same moment, for one) ever sees it
// half written. Unless placed, it is removed again.
class PendingFile {
 public:
  explicit PendingFile(const std::string& target);
  ~PendingFile();
  PendingFile(const PendingFile&) = delete;
  PendingFile& operator=(const PendingFile&) = delete;

  bool IsOpen() const { return fd_ >= 0; }
  bool Append(const char* data, std::size_t size);

  enum class Placement {
    kReplaceExisting,
    kKeepExisting,  // a file that is there already, or appears meanwhile, stays
  };
  // False when any step failed or an existing file was kept; the target is then as it was.
  bool Place(mode_t mode, std::time_t modificationTime, Placement placement);

 private:
  std::string target_;
  std::string path_;
  int fd_ = -1;
};
