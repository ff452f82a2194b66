/*
 * Finds, makes and verifies the signature block at the end of a build. A file is mapped into
 * memory and viewed as one run of bytes; size and magic tag decide whether it ends in a block, and
 * splitting and checking both go by that one answer, so they cut the file at the same place. The
 * Ed25519 check then gets the bytes before the block and the key and signature cut out of it. A
 * valid result proves only that the named key signed these bytes; whether that key counts is
 * decided elsewhere.
 */
#include "update/build_signature.h"

#include <algorithm>
#include <fcntl.h>
#include <memory>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ed25519_signature.h"

namespace {

// A whole file mapped read-only; builds are verified in place, whatever their size.
class MappedFile {
 public:
  // Any failure on the way leaves the address null and the size 0, so bytes() is empty and
  // CheckFileSignature reports kUnsigned.
  explicit MappedFile(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat info {};
    // The size must be above zero because mmap refuses an empty length.
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
      // Populated at once: faulting the pages in one by one costs a third of the check.
      void* address = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ,
                             MAP_PRIVATE | MAP_POPULATE, fd, 0);
      if (address != MAP_FAILED) {
        address_ = address;
        size_ = static_cast<std::size_t>(info.st_size);
      }
    }
    ::close(fd);
  }
  ~MappedFile() {
    if (address_ != nullptr) ::munmap(address_, size_);
  }
  // A copy would unmap the same pages a second time.
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {static_cast<const char*>(address_), size_}; }

 private:
  void* address_ = nullptr;
  std::size_t size_ = 0;
};

// With a 16-byte tag, a 32-byte key and a 64-byte signature the block is 112 bytes, so in a
// 1000-byte file the tag is looked for at offset 888. The size test comes first because the
// subtraction would wrap around for a shorter file.
bool HasBlock(std::string_view fileBytes) {
  return fileBytes.size() >= kSignatureBlockSize &&
         fileBytes.substr(fileBytes.size() - kSignatureBlockSize, kSignatureMagic.size()) == kSignatureMagic;
}

}  // namespace

std::string_view SignedPart(std::string_view fileBytes) {
  return HasBlock(fileBytes) ? fileBytes.substr(0, fileBytes.size() - kSignatureBlockSize) : fileBytes;
}

std::string MakeSignatureBlock(const SignerKey& signer, const Signature& signature) {
  std::string block(kSignatureMagic);
  block.append(reinterpret_cast<const char*>(signer.data()), signer.size());
  block.append(reinterpret_cast<const char*>(signature.data()), signature.size());
  return block;
}

SignatureCheck CheckSignature(std::string_view fileBytes) {
  SignatureCheck check;
  if (!HasBlock(fileBytes)) return check;
  const std::string_view block = fileBytes.substr(fileBytes.size() - kSignatureBlockSize);
  const std::string_view key = block.substr(kSignatureMagic.size(), kSignerKeySize);
  std::copy(key.begin(), key.end(), check.signer.begin());
  const bool holds = platform::Ed25519SignatureHolds(SignedPart(fileBytes), check.signer,
                                    block.substr(kSignatureMagic.size() + kSignerKeySize));
  check.state = holds ? SignatureState::kValid : SignatureState::kInvalid;
  return check;
}

SignatureCheck CheckFileSignature(const std::string& path) {
  const MappedFile file(path);
  return CheckSignature(file.bytes());
}
