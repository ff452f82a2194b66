#pragma once
// The signature of a build: a block appended to the end of the file, made of a magic tag, the
// signer's Ed25519 public key and the Ed25519 signature over every byte before the block. Which
// signers a build trusts is update/build_trust.h's rule.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/ed25519_signature.h"

inline constexpr std::string_view kSignatureMagic{"veltrisk-sig-v1\n", 16};
inline constexpr std::size_t kSignerKeySize = platform::kEd25519KeySize;
inline constexpr std::size_t kSignatureSize = platform::kEd25519SignatureSize;
inline constexpr std::size_t kSignatureBlockSize =
    kSignatureMagic.size() + kSignerKeySize + kSignatureSize;

using SignerKey = std::array<unsigned char, kSignerKeySize>;
using Signature = std::array<unsigned char, kSignatureSize>;

enum class SignatureState { kUnsigned, kInvalid, kValid };

struct SignatureCheck {
  SignatureState state = SignatureState::kUnsigned;
  SignerKey signer{};  // the key the block names (also when its signature does not hold)
};

// The bytes a signature covers: everything before the block, or all of `fileBytes` when
// they carry no block.
std::string_view SignedPart(std::string_view fileBytes);

// The block to append to SignedPart() of a file.
std::string MakeSignatureBlock(const SignerKey& signer, const Signature& signature);

SignatureCheck CheckSignature(std::string_view fileBytes);
SignatureCheck CheckFileSignature(const std::string& path);
