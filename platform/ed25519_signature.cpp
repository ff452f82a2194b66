/*
 * Checks an Ed25519 signature with OpenSSL's one-shot verify call; a failed setup counts as a
 * signature that does not hold.
 */
#include "platform/ed25519_signature.h"

#include <memory>
#include <openssl/evp.h>

namespace platform {

bool Ed25519SignatureHolds(std::string_view message, const std::array<unsigned char, kEd25519KeySize>& publicKey,
                           std::string_view signature) {
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
      EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, publicKey.data(), publicKey.size()), EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // The digest argument is null because Ed25519 does its own hashing. The comparison with 1
  // matters: these calls can return negative values on errors, which would otherwise count as
  // true.
  return key && context && EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
         EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.data()), signature.size(),
                          reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
}

}  // namespace platform
