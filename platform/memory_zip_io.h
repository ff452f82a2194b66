#pragma once
// minizip's file functions over bytes held in memory, so the archive that the executable carries
// is read in place, never written to disk first.

#include <cstdint>
#include <ioapi.h>
#include <string_view>

namespace platform {

struct MemoryZipSource {
  std::string_view bytes;
  std::uint64_t position = 0;
};

// File functions that read `source`, which must outlive every archive opened with them.
zlib_filefunc64_def MemoryZipFunctions(MemoryZipSource& source);

}  // namespace platform
