#pragma once
// A zip archive held in memory, unpacked entry by entry below one base folder. Entry names never
// lead outside that folder (see zip_entry_path.h).

#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/zip_archive.h"

using ZipEntry = platform::ZipArchiveEntry;

class ZipExtractor {
 public:
  // `archive` must outlive the extractor. A damaged archive does not open and has no entries.
  ZipExtractor(std::string_view archive, std::string baseFolder);
  ZipExtractor(const ZipExtractor&) = delete;
  ZipExtractor& operator=(const ZipExtractor&) = delete;

  bool IsOpen() const { return archive_.IsOpen(); }

  // The entries in archive order.
  const std::vector<ZipEntry>& Entries() const { return archive_.Entries(); }

  // Writes one entry below the base folder, creating the folders its name holds; a folder entry
  // only creates its folder. False when the entry could not be written whole (a damaged entry
  // leaves nothing behind) or, when asked to keep it, a file of that name exists.
  bool Extract(const ZipEntry& entry, platform::FileWrittenBeside::Placement placement);

 private:
  bool ExtractFile(const ZipEntry& entry, const std::string& target, platform::FileWrittenBeside::Placement placement);
  bool MakeFolders(const std::string& relativePath, bool lastPartToo) const;

  platform::ZipArchive archive_;
  std::string baseFolder_;
};
