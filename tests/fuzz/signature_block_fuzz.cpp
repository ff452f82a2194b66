// Any file's tail as a signature block: checked without a crash, and a block that is not
// there never counts as a signature.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "update/build_signature.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const SignatureCheck check = CheckSignature(bytes);
  const bool hasBlock = size >= kSignatureBlockSize &&
                        bytes.substr(size - kSignatureBlockSize, kSignatureMagic.size()) == kSignatureMagic;
  if (!hasBlock && check.state != SignatureState::kUnsigned) std::abort();
  if (SignedPart(bytes).size() != (hasBlock ? size - kSignatureBlockSize : size)) std::abort();
  return 0;
}
