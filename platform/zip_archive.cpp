/*
 * Opens a zip archive over bytes in memory and lists its entries once, in the constructor; Read
 * later unpacks one of them by jumping to the position recorded in it. The minizip handle has a
 * single current entry, which Read moves, so reads on one archive must not overlap or nest. An
 * entry is meaningful only to the archive that listed it.
 */
#include "platform/zip_archive.h"

#include <unzip.h>

#include "platform/memory_zip_io.h"

namespace platform {

namespace {

// The file attributes of the program's platform of origin, kept in the low byte of an entry's
// external attributes.
constexpr unsigned long kReadOnlyAttribute = 0x01;
constexpr unsigned long kFolderAttribute = 0x10;

// The most a sink gets at once: an entry of 40000 bytes comes as 16384, 16384 and 7232.
constexpr std::size_t kChunkSize = 16384;

// Entry times are local times.
std::time_t LocalTimeOf(const tm_unz& date) {
  std::tm local {};
  local.tm_sec = static_cast<int>(date.tm_sec);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_mon = static_cast<int>(date.tm_mon);
  // minizip gives the full year and std::tm counts from 1900, so 2024 becomes 124; months start at
  // 0 in both.
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  // A negative value lets mktime decide whether daylight saving applied on that date.
  local.tm_isdst = -1;
  return std::mktime(&local);
}

bool ReadCurrentEntry(unzFile zip, ZipArchiveEntry& entry) {
  unz_file_info64 info {};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  // The first call only learns the name's length; the extra byte holds the terminator.
  std::string name(info.size_filename + 1, '\0');
  if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return false;
  }
  entry.name = name.c_str();  // a name ends at its first NUL, as every file function sees it
  // A trailing slash or backslash also marks a folder, for entries stored without the attribute.
  entry.isFolder = (info.external_fa & kFolderAttribute) != 0 || entry.name.ends_with('/') ||
                   entry.name.ends_with('\\');
  entry.readOnly = (info.external_fa & kReadOnlyAttribute) != 0;
  entry.modificationTime = LocalTimeOf(info.tmu_date);
  unz64_file_pos position {};
  if (unzGetFilePos64(zip, &position) != UNZ_OK) return false;
  // Recording the position spares Read a search by name and keeps entries with equal names apart.
  entry.directoryOffset = position.pos_in_zip_directory;
  entry.index = position.num_of_file;
  return true;
}

}  // namespace

ZipArchive::ZipArchive(std::string_view bytes) : source_(std::make_unique<MemoryZipSource>(MemoryZipSource{bytes})) {
  zlib_filefunc64_def functions = MemoryZipFunctions(*source_);
  unzFile zip = unzOpen2_64("embedded archive", &functions);
  zip_ = zip;
  if (zip == nullptr) return;
  for (int status = unzGoToFirstFile(zip); status == UNZ_OK; status = unzGoToNextFile(zip)) {
    ZipArchiveEntry entry;
    if (!ReadCurrentEntry(zip, entry)) break;
    entries_.push_back(std::move(entry));
  }
}

ZipArchive::~ZipArchive() {
  // Runs before the members are destroyed, so source_ still exists while minizip closes.
  if (zip_ != nullptr) unzClose(static_cast<unzFile>(zip_));
}

bool ZipArchive::Read(const ZipArchiveEntry& entry,
                      const std::function<bool(const char* piece, std::size_t size)>& sink) {
  unzFile zip = static_cast<unzFile>(zip_);
  if (zip == nullptr) return false;
  unz64_file_pos position{entry.directoryOffset, entry.index};
  if (unzGoToFilePos64(zip, &position) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK) return false;
  bool complete = true;
  char chunk[kChunkSize];
  while (complete) {
    const int got = unzReadCurrentFile(zip, chunk, sizeof chunk);
    if (got == 0) break;
    // A negative count is a read error; it ends the loop before the sink could see it as a size.
    // The chunk is reused, so a sink must copy what it wants to keep.
    complete = got > 0 && sink(chunk, static_cast<std::size_t>(got));
  }
  // Closing checks the CRC of an entry read to its end.
  if (unzCloseCurrentFile(zip) != UNZ_OK) complete = false;
  return complete;
}

}  // namespace platform
