/*
 * Feeds a file through OpenSSL's MD5 in chunks, with `ok` carrying a failure past the close to one
 * shared return.
 */
#include "platform/file_md5.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <openssl/evp.h>
#include <unistd.h>
#include <vector>

#include "platform/files.h"
#include "platform/lower_hex.h"

namespace platform {

std::string FileMd5Hex(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  bool ok = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
  // Streamed in large reads: builds can be big, and memory stays flat whatever their size.
  std::vector<unsigned char> buffer(1 << 20);
  while (ok) {
    const ssize_t got = ReadRetrying(fd, buffer.data(), buffer.size());
    if (got <= 0) {
      // Zero is the end of the file and leaves `ok` true; a negative result is a read error, after
      // which no digest of the partial data is returned.
      ok = got == 0;
      break;
    }
    ok = EVP_DigestUpdate(context.get(), buffer.data(), static_cast<std::size_t>(got)) == 1;
  }
  ::close(fd);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!ok || EVP_DigestFinal_ex(context.get(), digest, &length) != 1) return {};

  // MD5 sets `length` to 16, which makes 32 digits; an empty file has a digest too.
  return LowerHex({reinterpret_cast<const char*>(digest), length});
}

}  // namespace platform
