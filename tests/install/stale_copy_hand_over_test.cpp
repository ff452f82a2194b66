// When a copy of the program hands over to the installed build: only to a newer build it trusts
// (its own signer or the next key it names, its own product), never the other way round.
#include <gtest/gtest.h>

#include "install/stale_copy_hand_over.h"

namespace {

// Fills the whole key with one byte, so two keys are equal exactly when their seeds are.
SignerKey Key(unsigned char seed) {
  SignerKey key{};
  key.fill(seed);
  return key;
}

const ProductIdentity kOurs{.gameName = "Veltrisk", .gameCode = "veltris", .platformCode = "nurvo"};

// `nextSigner` 0: the build names no next key.
BuildFacts Build(SignatureState state, unsigned char signer, std::optional<FileVersionNumbers> version,
                 unsigned char nextSigner = 0, const ProductIdentity& product = kOurs) {
  return {.credentials = {.signature = {.state = state, .signer = Key(signer)},
                          .nextSigner = nextSigner == 0 ? std::nullopt : std::optional(Key(nextSigner)),
                          .product = product},
          .version = version};
}

constexpr FileVersionNumbers k1010{1, 0, 1, 0};
constexpr FileVersionNumbers k1020{1, 0, 2, 0};
constexpr FileVersionNumbers k10100{1, 0, 10, 0};
constexpr FileVersionNumbers k1900{1, 9, 0, 0};

}  // namespace

TEST(StaleCopyHandOver, OnlyToANewerBuildTheCopyTrusts) {
  using enum SignatureState;
  const struct {
    const char* what;
    BuildFacts running;
    BuildFacts installed;
    bool due;
  } rows[] = {
      {"installed newer, same signer", Build(kValid, 1, k1010), Build(kValid, 1, k1020), true},
      {"numbers compared one by one", Build(kValid, 1, k1900), Build(kValid, 1, k10100), false},
      {"numbers compared one by one, newer installed", Build(kValid, 1, k1020), Build(kValid, 1, k10100), true},
      {"same version", Build(kValid, 1, k1020), Build(kValid, 1, k1020), false},
      {"running copy newer", Build(kValid, 1, k1020), Build(kValid, 1, k1010), false},
      {"installed signed by another key", Build(kValid, 1, k1010), Build(kValid, 2, k1020), false},
      {"installed signature broken", Build(kValid, 1, k1010), Build(kInvalid, 1, k1020), false},
      {"installed unsigned", Build(kValid, 1, k1010), Build(kUnsigned, 0, k1020), false},
      {"running copy unsigned", Build(kUnsigned, 0, k1010), Build(kValid, 1, k1020), false},
      {"running signature broken", Build(kInvalid, 1, k1010), Build(kValid, 1, k1020), false},
      {"installed without version", Build(kValid, 1, k1010), Build(kValid, 1, std::nullopt), false},
      {"running copy without version", Build(kValid, 1, std::nullopt), Build(kValid, 1, k1020), false},
      {"installed signed by the next key the copy names", Build(kValid, 1, k1010, 2), Build(kValid, 2, k1020), true},
      {"copy naming a next key, installed by its own signer", Build(kValid, 1, k1010, 2), Build(kValid, 1, k1020),
       true},
      {"installed signed by a key the copy does not name", Build(kValid, 1, k1010, 2), Build(kValid, 3, k1020), false},
      {"installed naming its own signer", Build(kValid, 1, k1010), Build(kValid, 3, k1020, 3), false},
      {"copy whose own signature fails names the installed signer", Build(kInvalid, 1, k1010, 2),
       Build(kValid, 2, k1020), false},
      {"installed build of another game", Build(kValid, 1, k1010),
       Build(kValid, 1, k1020, 0, {.gameName = "Veltrisk", .gameCode = "other", .platformCode = "nurvo"}), false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(IsHandOverDue(row.running, row.installed), row.due);
    // Never both ways: whichever of two builds hands over, the other does not hand back.
    EXPECT_FALSE(IsHandOverDue(row.running, row.installed) && IsHandOverDue(row.installed, row.running));
  }
}
