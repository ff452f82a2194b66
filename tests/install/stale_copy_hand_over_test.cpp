// When a copy of the program hands over to the installed build: only to a newer build of the same
// publisher, never the other way round.
#include <gtest/gtest.h>

#include "install/stale_copy_hand_over.h"

namespace {

// Fills the whole key with one byte, so two keys are equal exactly when their seeds are.
SignerKey Key(unsigned char seed) {
  SignerKey key{};
  key.fill(seed);
  return key;
}

// State and signer are set independently, so a row can pair a broken signature with the matching
// key and show that the key alone is not enough.
BuildFacts Build(SignatureState state, unsigned char signer, std::optional<FileVersionNumbers> version) {
  return {.signature = {.state = state, .signer = Key(signer)}, .version = version};
}

constexpr FileVersionNumbers k1010{1, 0, 1, 0};
constexpr FileVersionNumbers k1020{1, 0, 2, 0};
constexpr FileVersionNumbers k10100{1, 0, 10, 0};
constexpr FileVersionNumbers k1900{1, 9, 0, 0};

}  // namespace

// A row expects true only with valid signatures on both sides, equal signers and a strictly higher
// installed version; the other rows miss at least one of these.
TEST(StaleCopyHandOver, OnlyToANewerBuildOfTheSamePublisher) {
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
  };
  for (const auto& row : rows) {
    // Names the row in a failure message; as the checks are EXPECTs, the remaining rows still run.
    SCOPED_TRACE(row.what);
    EXPECT_EQ(IsHandOverDue(row.running, row.installed), row.due);
    // Never both ways: whichever of two builds hands over, the other does not hand back.
    EXPECT_FALSE(IsHandOverDue(row.running, row.installed) && IsHandOverDue(row.installed, row.running));
  }
}
