/*
 * Unpacks entries by mapping each name to a relative path, making its folders and streaming the
 * contents into a pending file. That file is placed only after the whole entry was read and
 * appended, so an early return drops it.
 */
#include "install/zip_extractor.h"

#include <cerrno>
#include <sys/stat.h>

#include "install/zip_entry_path.h"

ZipExtractor::ZipExtractor(std::string_view archive, std::string baseFolder)
    : archive_(archive), baseFolder_(std::move(baseFolder)) {
  while (baseFolder_.size() > 1 && baseFolder_.back() == '/') baseFolder_.pop_back();
}

bool ZipExtractor::Extract(const ZipEntry& entry, platform::FileWrittenBeside::Placement placement) {
  const std::string relative = ExtractionPathOf(entry.name);
  // A name that comes out empty is accepted for a folder entry, where it means the base folder
  // itself, but refused for a file.
  if (entry.isFolder) return MakeFolders(relative, true);
  if (relative.empty() || !MakeFolders(relative, false)) return false;
  return ExtractFile(entry, baseFolder_ + "/" + relative, placement);
}

bool ZipExtractor::ExtractFile(const ZipEntry& entry, const std::string& target,
                               platform::FileWrittenBeside::Placement placement) {
  if (!archive_.IsOpen()) return false;
  platform::FileWrittenBeside file(target);
  if (!file.IsOpen()) return false;
  // A damaged entry leaves nothing behind: the pending file goes unless placed.
  if (!archive_.Read(entry, [&](const char* piece, std::size_t size) { return file.Append({piece, size}); })) {
    return false;
  }
  const mode_t mode = entry.readOnly ? 0444 : 0644;
  return file.Place(mode, placement, entry.modificationTime);
}

// Creates the folders of `relativePath` below the base folder (which must exist), without its
// last part unless `lastPartToo`.
bool ZipExtractor::MakeFolders(const std::string& relativePath, bool lastPartToo) const {
  // Works from the outermost folder inwards: "a/b/c" makes "a" and "a/b", and "a/b/c" as well only
  // with lastPartToo.
  for (std::size_t end = relativePath.find('/'); ; end = relativePath.find('/', end + 1)) {
    if (end == std::string::npos && !lastPartToo) return true;
    const std::string folder = baseFolder_ + "/" + relativePath.substr(0, end);
    struct stat info {};
    // Trying mkdir first and checking afterwards accepts a folder that another process makes at
    // the same moment; an existing file of that name fails.
    if (::mkdir(folder.c_str(), 0700) != 0 &&
        (errno != EEXIST || ::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))) {
      return false;
    }
    if (end == std::string::npos) return true;
  }
}
