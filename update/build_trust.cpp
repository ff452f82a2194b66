/*
 * Gathers what the trust rule needs from a build's file and applies the rule to two builds. The
 * file is read once for its signature and once for its resources; the judgement then works on the
 * collected values alone. Whatever can't be found stays empty instead of being reported as an
 * error.
 */
#include "update/build_trust.h"

#include "base/string_ids.h"
#include "platform/resource_bundle.h"

namespace {

std::string StringOf(const platform::ResourceBundle& bundle, std::uint32_t id) {
  const std::string* text = bundle.Find(platform::resource_type::kString, id);
  return text == nullptr ? std::string() : *text;
}

int HexDigitValue(char digit) {
  if (digit >= '0' && digit <= '9') return digit - '0';
  if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
  if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
  return -1;
}

// Both states are tested before the keys, since a signer is filled in even when its signature does
// not hold. An empty nextSigner equals no key, so a running build that names none accepts only its
// own signer.
bool IsTrustedSigner(const BuildCredentials& running, const SignatureCheck& candidate) {
  if (running.signature.state != SignatureState::kValid || candidate.state != SignatureState::kValid) return false;
  return candidate.signer == running.signature.signer || candidate.signer == running.nextSigner;
}

}  // namespace

BuildCredentials ReadBuildCredentials(const std::string& path) {
  BuildCredentials credentials{.signature = CheckFileSignature(path), .nextSigner = {}, .product = {}};
  const auto bundle = platform::ReadResourcesOfFile(path);
  if (!bundle) return credentials;
  credentials.nextSigner = ParseSignerKeyHex(StringOf(*bundle, string_id::kNextSignerKey));
  credentials.product = {.gameName = StringOf(*bundle, string_id::kGameName),
                         .gameCode = StringOf(*bundle, string_id::kGameCode),
                         .platformCode = StringOf(*bundle, string_id::kPlatformCode)};
  return credentials;
}

std::optional<SignerKey> ParseSignerKeyHex(std::string_view hex) {
  SignerKey key{};
  // Fixing the length first keeps both digit indexes in range below.
  if (hex.size() != key.size() * 2) return std::nullopt;
  for (std::size_t i = 0; i < key.size(); ++i) {
    const int high = HexDigitValue(hex[2 * i]);
    const int low = HexDigitValue(hex[2 * i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // The first digit of a pair is the high half: "a3" gives 10 * 16 + 3 = 163.
    key[i] = static_cast<unsigned char>(high << 4 | low);
  }
  return key;
}

// The signer is judged first: the candidate's product strings mean something only once a trusted
// key is known to have signed them.
BuildTrust JudgeBuild(const BuildCredentials& running, const BuildCredentials& candidate) {
  if (!IsTrustedSigner(running, candidate.signature)) return BuildTrust::kUntrustedSigner;
  if (candidate.product != running.product) return BuildTrust::kOtherProduct;
  return BuildTrust::kTrusted;
}

std::string DescribeProduct(const ProductIdentity& product) {
  return product.platformCode + "/" + product.gameCode + " " + product.gameName;
}
