#pragma once
// A zip archive held in memory and read in place, entry by entry, through minizip.

#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct MemoryZipSource;

struct ZipArchiveEntry {
  std::string name;  // as stored (UTF-8), up to its first NUL
  bool isFolder = false;
  bool readOnly = false;
  std::time_t modificationTime = 0;  // the stored local time
  std::uint64_t directoryOffset = 0;  // where the archive keeps the entry
  std::uint64_t index = 0;
};

class ZipArchive {
 public:
  // `bytes` must outlive the archive. A damaged archive does not open and has no entries.
  explicit ZipArchive(std::string_view bytes);
  ~ZipArchive();
  ZipArchive(const ZipArchive&) = delete;
  ZipArchive& operator=(const ZipArchive&) = delete;

  bool IsOpen() const { return zip_ != nullptr; }

  // The entries in archive order; a damaged directory ends the list early.
  const std::vector<ZipArchiveEntry>& Entries() const { return entries_; }

  // Hands an entry's bytes to `sink` piece by piece. True when the whole entry was read and its
  // checksum holds; false on a damaged entry or when `sink` returned false.
  bool Read(const ZipArchiveEntry& entry, const std::function<bool(const char* piece, std::size_t size)>& sink);

 private:
  std::unique_ptr<MemoryZipSource> source_;
  void* zip_ = nullptr;  // minizip's unzFile
  std::vector<ZipArchiveEntry> entries_;
};

}  // namespace platform
