#include "install/zip_extractor.h"

#include <cerrno>
#include <sys/stat.h>

#include "install/zip_entry_path.h"

namespace {

// The file attributes of the program's platform of origin, kept in the low byte of an entry's
// external attributes.
constexpr unsigned long kReadOnlyAttribute = 0x01;
constexpr unsigned long kFolderAttribute = 0x10;

constexpr std::size_t kChunkSize = 16384;

// Entry times are local times.
std::time_t LocalTimeOf(const tm_unz& date) {
  std::tm local {};
  local.tm_sec = static_cast<int>(date.tm_sec);
  local.tm_min = static_cast<int>(date.tm_min);
  local.tm_hour = static_cast<int>(date.tm_hour);
  local.tm_mday = static_cast<int>(date.tm_mday);
  local.tm_mon = static_cast<int>(date.tm_mon);
  local.tm_year = static_cast<int>(date.tm_year) - 1900;
  local.tm_isdst = -1;
  return std::mktime(&local);
}

bool ReadCurrentEntry(unzFile zip, ZipEntry& entry) {
  unz_file_info64 info {};
  if (unzGetCurrentFileInfo64(zip, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) return false;
  std::string name(info.size_filename + 1, '\0');
  if (unzGetCurrentFileInfo64(zip, &info, name.data(), name.size(), nullptr, 0, nullptr, 0) !=
      UNZ_OK) {
    return false;
  }
  entry.name = name.c_str();  // a name ends at its first NUL, as every file function sees it
  entry.isFolder = (info.external_fa & kFolderAttribute) != 0 || entry.name.ends_with('/') ||
                   entry.name.ends_with('\\');
  entry.readOnly = (info.external_fa & kReadOnlyAttribute) != 0;
  entry.modificationTime = LocalTimeOf(info.tmu_date);
  return unzGetFilePos64(zip, &entry.position) == UNZ_OK;
}

}  // namespace

ZipExtractor::ZipExtractor(std::string_view archive, std::string baseFolder)
    : source_{archive}, baseFolder_(std::move(baseFolder)) {
  while (baseFolder_.size() > 1 && baseFolder_.back() == '/') baseFolder_.pop_back();
  zlib_filefunc64_def functions = MemoryZipFunctions(source_);
  zip_ = unzOpen2_64("embedded archive", &functions);
  if (zip_ == nullptr) return;
  for (int status = unzGoToFirstFile(zip_); status == UNZ_OK; status = unzGoToNextFile(zip_)) {
    ZipEntry entry;
    if (!ReadCurrentEntry(zip_, entry)) break;
    entries_.push_back(std::move(entry));
  }
}

ZipExtractor::~ZipExtractor() {
  if (zip_ != nullptr) unzClose(zip_);
}

bool ZipExtractor::Extract(const ZipEntry& entry, PendingFile::Placement placement) {
  const std::string relative = ExtractionPathOf(entry.name);
  if (entry.isFolder) return MakeFolders(relative, true);
  if (relative.empty() || !MakeFolders(relative, false)) return false;
  return ExtractFile(entry, baseFolder_ + "/" + relative, placement);
}

bool ZipExtractor::ExtractFile(const ZipEntry& entry, const std::string& target,
                               PendingFile::Placement placement) {
  if (zip_ == nullptr) return false;
  unz64_file_pos position = entry.position;
  if (unzGoToFilePos64(zip_, &position) != UNZ_OK || unzOpenCurrentFile(zip_) != UNZ_OK) return false;
  PendingFile file(target);
  bool complete = file.IsOpen();
  char chunk[kChunkSize];
  while (complete) {
    const int got = unzReadCurrentFile(zip_, chunk, sizeof chunk);
    if (got == 0) break;
    complete = got > 0 && file.Append(chunk, static_cast<std::size_t>(got));
  }
  // Closing checks the CRC of an entry read to its end.
  if (unzCloseCurrentFile(zip_) != UNZ_OK) complete = false;
  if (!complete) return false;
  const mode_t mode = entry.readOnly ? 0444 : 0644;
  return file.Place(mode, entry.modificationTime, placement);
}

// Creates the folders of `relativePath` below the base folder (which must exist), without its
// last part unless `lastPartToo`.
bool ZipExtractor::MakeFolders(const std::string& relativePath, bool lastPartToo) const {
  for (std::size_t end = relativePath.find('/'); ; end = relativePath.find('/', end + 1)) {
    if (end == std::string::npos && !lastPartToo) return true;
    const std::string folder = baseFolder_ + "/" + relativePath.substr(0, end);
    struct stat info {};
    if (::mkdir(folder.c_str(), 0700) != 0 &&
        (errno != EEXIST || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
      return false;
    }
    if (end == std::string::npos) return true;
  }
}
