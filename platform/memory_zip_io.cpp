/*
 * Serves minizip's file callbacks from a caller-owned byte range, without copying the archive. The
 * source itself travels as the opaque pointer and comes back from Open as the stream, so Read,
 * Tell and Seek share its one position, and two archives open on the same source would move each
 * other's.
 */
#include "platform/memory_zip_io.h"

#include <cstring>

namespace platform {

namespace {

MemoryZipSource& SourceOf(voidpf stream) { return *static_cast<MemoryZipSource*>(stream); }

voidpf ZCALLBACK Open(voidpf opaque, const void*, int mode) {
  // Read-only: a mode that asks for writing is refused.
  if ((mode & ZLIB_FILEFUNC_MODE_READWRITEFILTER) != ZLIB_FILEFUNC_MODE_READ) return nullptr;
  SourceOf(opaque).position = 0;
  return opaque;
}

uLong ZCALLBACK Read(voidpf, voidpf stream, void* buffer, uLong size) {
  MemoryZipSource& source = SourceOf(stream);
  if (source.position >= source.bytes.size()) return 0;
  const std::uint64_t left = source.bytes.size() - source.position;
  // A request past the end is shortened: with 10 bytes left, a request for 64 returns 10, and the
  // next returns 0.
  const uLong count = left < size ? static_cast<uLong>(left) : size;
  std::memcpy(buffer, source.bytes.data() + source.position, count);
  source.position += count;
  return count;
}

uLong ZCALLBACK Write(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T ZCALLBACK Tell(voidpf, voidpf stream) { return SourceOf(stream).position; }

long ZCALLBACK Seek(voidpf, voidpf stream, ZPOS64_T offset, int origin) {
  MemoryZipSource& source = SourceOf(stream);
  std::uint64_t base = 0;
  switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = source.position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = source.bytes.size(); break;
    default: return -1;
  }
  // Compared by subtraction so that a huge offset cannot wrap. With 100 bytes and position 40, a
  // relative offset of 60 lands on the end and 61 fails.
  if (offset > source.bytes.size() - base) return -1;  // never beyond the end
  source.position = base + offset;
  return 0;
}

int ZCALLBACK Close(voidpf, voidpf) { return 0; }

int ZCALLBACK TestError(voidpf, voidpf) { return 0; }

}  // namespace

zlib_filefunc64_def MemoryZipFunctions(MemoryZipSource& source) {
  zlib_filefunc64_def functions {};
  functions.zopen64_file = Open;
  functions.zread_file = Read;
  functions.zwrite_file = Write;
  functions.ztell64_file = Tell;
  functions.zseek64_file = Seek;
  functions.zclose_file = Close;
  functions.zerror_file = TestError;
  functions.opaque = &source;
  return functions;
}

}  // namespace platform
