#pragma once
// Which builds a running build trusts: the one rule behind the check of a downloaded build and the
// hand-over of an older copy to the installed build.
//
// A build is trusted when its signature holds and is by the running build's own signer (the
// running build validly signed itself) or by the next signing key the running build names
// (string_id::kNextSignerKey), and when it is a build of the running build's own product: the
// same game name, game code and platform code. Both come from the build's resources, which its
// signature covers. Only the running build names keys: what a candidate names counts once it runs.
//
//   if (JudgeBuild(ReadBuildCredentials(kRunningImagePath), ReadBuildCredentials(path)) ==
//       BuildTrust::kTrusted) { ... }

#include <optional>
#include <string>
#include <string_view>

#include "update/build_signature.h"

// The product a build is made for, as its string table names it.
struct ProductIdentity {
  std::string gameName;
  std::string gameCode;
  std::string platformCode;

  bool operator==(const ProductIdentity&) const = default;
};

// What the trust rule asks of a build.
struct BuildCredentials {
  SignatureCheck signature;
  std::optional<SignerKey> nextSigner;  // the key the build names for the next releases
  ProductIdentity product;
};

enum class BuildTrust {
  kTrusted,
  kUntrustedSigner,  // unsigned, broken, by a key not trusted, or the running build's own signature fails
  kOtherProduct,     // signed by a trusted key, but for another game or platform
};

// The credentials of the build at `path`; a file without resources names no key and no product.
BuildCredentials ReadBuildCredentials(const std::string& path);

// A key as kNextSignerKey holds it: 64 hex digits. Nothing for any other text, the empty one too.
std::optional<SignerKey> ParseSignerKeyHex(std::string_view hex);

BuildTrust JudgeBuild(const BuildCredentials& running, const BuildCredentials& candidate);

// The product for a log line: "nurvo/veltris Veltrisk".
std::string DescribeProduct(const ProductIdentity& product);
