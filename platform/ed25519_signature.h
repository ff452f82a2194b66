#pragma once
// Ed25519 signature verification (RFC 8032), through the system's crypto library.

#include <array>
#include <string_view>

namespace platform {

inline constexpr std::size_t kEd25519KeySize = 32;
inline constexpr std::size_t kEd25519SignatureSize = 64;

// True when `signature` is a valid signature of `message` by the holder of `publicKey`.
bool Ed25519SignatureHolds(std::string_view message, const std::array<unsigned char, kEd25519KeySize>& publicKey,
                           std::string_view signature);

}  // namespace platform
