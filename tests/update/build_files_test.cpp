// What the update reads from a build file: its digest, its version, its signature and whom it trusts.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>

#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "base/string_ids.h"
#include "update/build_signature.h"
#include "update/build_trust.h"
#include "update/download_address.h"
#include "platform/file_md5.h"
#include "update/file_version.h"

using namespace testing_support;
using namespace update_testing;

namespace {

std::string Root() { return ProcessHome().root(); }

// Runs the system's md5sum as an independent check on the program's own digest. It prints 32 hex
// digits before the file name, so the first 32 characters are the digest. A failed run is only
// recorded, since a gtest ASSERT cannot be used in a function that returns a value.
std::string ReferenceMd5(const std::string& path) {
  std::string output;
  EXPECT_EQ(RunToEnd({"md5sum", path}, &output), 0);
  return output.substr(0, 32);
}

std::string ToUpper(std::string text) {
  // Passing a negative char to toupper is undefined, hence the step through unsigned char.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// Changes the lowest bit of one byte and keeps the file's length; a second flip at the same place
// would restore it. An offset past the end throws from at() instead of growing the file.
void FlipByte(const std::string& path, std::size_t at) {
  std::string content = ReadFile(path);
  content.at(at) ^= 0x01;
  WriteFile(path, content);
}

}  // namespace

// These fixtures add nothing to FreshUserData; each one gives its group of tests a suite name of
// its own.
class FileDigest : public update_testing::FreshUserData {};
class FileVersion : public update_testing::FreshUserData {};
class BuildSignature : public update_testing::FreshUserData {};

// Each number has to fit 32 bits: 4294967295 is the largest that reads, and 4294967296 gives
// nothing instead of wrapping to 0. Missing, extra, empty or signed parts and any surrounding
// white space refuse the whole text.
TEST(FileVersionNumbersTest, OnlyFourDecimalNumbersReadAndTheyCompareOneByOne) {
  using Numbers = FileVersionNumbers;
  const struct {
    const char* text;
    std::optional<Numbers> numbers;
  } rows[] = {
      {"1.0.1.0", Numbers{1, 0, 1, 0}},
      {"1.0.10.0", Numbers{1, 0, 10, 0}},
      {"0.0.0.0", Numbers{0, 0, 0, 0}},
      {"4294967295.0.0.1", Numbers{4294967295u, 0, 0, 1}},
      {"4294967296.0.0.1", std::nullopt},
      {"1.0.1", std::nullopt},
      {"1.0.1.0.0", std::nullopt},
      {"1.0..0", std::nullopt},
      {" 1.0.1.0", std::nullopt},
      {"1.0.1.0\n", std::nullopt},
      {"1.0.-1.0", std::nullopt},
      {"1.0.3.02.0", std::nullopt},  // two translations joined
      {"None VerSion Supprot", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(ParseFileVersion(row.text), row.numbers);
  }
  // Number by number, not as the digits read together (10100 against 1100).
  EXPECT_LT(*ParseFileVersion("1.0.10.0"), *ParseFileVersion("1.1.0.0"));
  // Compared as text, "9" would sort after "10"; as numbers, 9 is below 10.
  EXPECT_LT(*ParseFileVersion("1.0.9.0"), *ParseFileVersion("1.0.10.0"));
  // The first number that differs decides: 0 against 1 in third place settles it, so the 10 in
  // fourth place never counts.
  EXPECT_LT(*ParseFileVersion("1.0.0.10"), *ParseFileVersion("1.0.1.0"));
}

// Each inner blank becomes its own %20, so two in a row give %20%20 and are not merged. A reply of
// nothing but white space ends as an empty address.
TEST(DownloadAddress, TrimsWhiteSpaceAroundTheReplyAndEncodesBlanksInside) {
  const struct {
    const char* reply;
    const char* address;
  } rows[] = {
      {"http://h/b", "http://h/b"},
      {"http://h/b\n", "http://h/b"},
      {"http://h/b\r\n", "http://h/b"},
      {" \t\r\nhttp://h/b \t\r\n\r\n", "http://h/b"},
      {"http://h/my build 2", "http://h/my%20build%202"},
      {" http://h/a  b\n", "http://h/a%20%20b"},
      {"http://h/a\tb", "http://h/a\tb"},  // only blanks are encoded
      {" \r\n", ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.reply);
    EXPECT_EQ(DownloadAddressFromReply(row.reply), row.address);
  }
}

TEST_F(FileDigest, DigestsAnyReadableFileAndGivesNothingOtherwise) {
  WriteFile(Root() + "/empty", "");
  WriteFile(Root() + "/abc", "abc");
  std::string big;
  // Appends 0, 7919, 15838 and so on, each with a comma, until the text holds at least 3145745
  // bytes. The content does not repeat in blocks, so a chunk skipped or read twice while hashing
  // would change the digest.
  for (long i = 0; big.size() < 3 * 1024 * 1024 + 17; ++i) big += std::to_string(i * 7919) + ",";
  WriteFile(Root() + "/big", big);
  // An empty file still has a digest, which keeps it apart from the empty string given for a file
  // that cannot be read.
  EXPECT_EQ(platform::FileMd5Hex(Root() + "/empty"), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(platform::FileMd5Hex(Root() + "/abc"), "900150983cd24fb0d6963f7d28e17f72");
  EXPECT_EQ(platform::FileMd5Hex(Root() + "/big"), ReferenceMd5(Root() + "/big"));
  EXPECT_EQ(platform::FileMd5Hex(VeltriskExe()), ReferenceMd5(VeltriskExe()));
  EXPECT_EQ(platform::FileMd5Hex(Root() + "/missing"), "");
  EXPECT_EQ(platform::FileMd5Hex(Root()), "");  // a folder cannot be read as a file
}

TEST_F(FileVersion, ReadsTheVersionOfAnyBuildOnDisk) {
  const std::string newer = Root() + "/newer";
  MakeBuild(newer, "1.0.2.0", "http://127.0.0.1:1", MakeSigningKey("versions"));
  const std::string twoTranslations = Root() + "/two";
  MakeBuild(twoTranslations, "", "http://127.0.0.1:1", "");
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", twoTranslations, "0804:03a8=1.0.3.0",
                      "0409:04b0=2.0"}),
            0);
  const std::string noVersion = Root() + "/no-version";
  MakeBuild(noVersion, "", "http://127.0.0.1:1", "");
  ASSERT_EQ(RunToEnd({ResourceTool(), "drop-version", noVersion}), 0);
  WriteFile(Root() + "/text", "not a program");

  EXPECT_EQ(GetFileVersionText(VeltriskExe()), "1.0.1.0");
  EXPECT_EQ(GetFileVersionText(newer), "1.0.2.0");  // signed: the block at the end does not matter
  EXPECT_EQ(GetFileVersionText(twoTranslations), "1.0.3.02.0");
  // A file that can be read but carries no version gives this fixed text, while a missing file
  // gives an empty string. Neither parses as a version, but callers can tell the two apart.
  EXPECT_EQ(GetFileVersionText(noVersion), "None VerSion Supprot");
  EXPECT_EQ(GetFileVersionText(Root() + "/text"), "None VerSion Supprot");
  EXPECT_EQ(GetFileVersionText(Root() + "/missing"), "");
}

TEST_F(BuildSignature, TrustedAreTheRunningBuildsSignerAndTheNextKeyItNamesForItsOwnProduct) {
  const std::string key = MakeSigningKey("publisher");
  const std::string nextKey = MakeSigningKey("next");
  const std::string otherKey = MakeSigningKey("stranger");
  // A build of version `version`, its string `id` set to `text` (none for id 0), signed by `signer`.
  const auto build = [](const std::string& name, const std::string& version, const std::string& signer,
                        std::uint32_t id = 0, const std::string& text = "") {
    const std::string path = Root() + "/" + name;
    MakeBuild(path, version, "http://127.0.0.1:1", "");
    if (id != 0) {
      // The string has to be set before the signing below: the signature covers the file's bytes,
      // so a later change would make it invalid.
      EXPECT_EQ(RunToEnd({ResourceTool(), "set-string", path, std::to_string(id), text}), 0);
    }
    // An empty signer leaves the build without a signature block.
    if (!signer.empty()) SignFile(signer, path);
    return path;
  };
  const std::string nextHex = PublicKeyHex(nextKey);
  const std::string running = build("running", "1.0.1.0", key);
  const std::string naming = build("naming", "1.0.1.0", key, string_id::kNextSignerKey, nextHex);
  const std::string update = build("update", "1.0.2.0", key);
  const std::string byNextKey = build("by-next-key", "1.0.2.0", nextKey);
  const std::string foreign = build("foreign", "1.0.2.0", otherKey);
  const std::string unsignedBuild = build("unsigned", "1.0.2.0", "");
  const std::string flipped = Root() + "/flipped";
  ASSERT_EQ(RunToEnd({"cp", update, flipped}), 0);
  FlipByte(flipped, ReadFile(flipped).size() / 2);
  const std::string damagedRunning = Root() + "/damaged-running";
  ASSERT_EQ(RunToEnd({"cp", running, damagedRunning}), 0);
  FlipByte(damagedRunning, 100);

  EXPECT_EQ(CheckFileSignature(update).state, SignatureState::kValid);
  EXPECT_EQ(CheckFileSignature(unsignedBuild).state, SignatureState::kUnsigned);
  // The block is still found after the flip but no longer matches the content, so the state is
  // kInvalid and not kUnsigned.
  EXPECT_EQ(CheckFileSignature(flipped).state, SignatureState::kInvalid);
  // A missing file is reported like an unsigned one, not as an error of its own.
  EXPECT_EQ(CheckFileSignature(Root() + "/missing").state, SignatureState::kUnsigned);
  // The signer identifies the key and not the file: these two builds differ in version but share a
  // signer.
  EXPECT_EQ(CheckFileSignature(update).signer, CheckFileSignature(running).signer);
  EXPECT_NE(CheckFileSignature(foreign).signer, CheckFileSignature(running).signer);
  EXPECT_EQ(ReadBuildCredentials(running).nextSigner, std::nullopt);
  // The hex text in the naming build's resources reads back as the same value that a signature
  // made with that key yields, so the two can be compared directly.
  EXPECT_EQ(ReadBuildCredentials(naming).nextSigner, CheckFileSignature(byNextKey).signer);
  EXPECT_EQ(ReadBuildCredentials(running).product,
            (ProductIdentity{.gameName = "Veltrisk", .gameCode = "veltris", .platformCode = "nurvo"}));

  using enum BuildTrust;
  // The signer is judged before the product: another game signed by a stranger is
  // kUntrustedSigner, and only one signed by an accepted key gets as far as kOtherProduct. Some
  // rows call build() in place, so their files are all made while the table is filled, before the
  // loop starts.
  struct Case {
    const char* name;
    std::string download;
    std::string runningBuild;
    BuildTrust trust;
  } cases[] = {
      {"same signer", update, running, kTrusted},
      {"another signer", foreign, running, kUntrustedSigner},
      {"unsigned download", unsignedBuild, running, kUntrustedSigner},
      {"flipped byte", flipped, running, kUntrustedSigner},
      {"unsigned running build", update, unsignedBuild, kUntrustedSigner},
      {"running build whose own signature fails", update, damagedRunning, kUntrustedSigner},
      {"missing download", Root() + "/missing", running, kUntrustedSigner},
      {"signed by the next key the running build names", byNextKey, naming, kTrusted},
      {"running build naming a next key, download by its own signer", update, naming, kTrusted},
      {"signed by a key the running build does not name", byNextKey, running, kUntrustedSigner},
      {"another signer, the running build naming a next key", foreign, naming, kUntrustedSigner},
      {"a download naming its own signer as the next key",
       build("self-naming", "1.0.2.0", otherKey, string_id::kNextSignerKey, PublicKeyHex(otherKey)), naming,
       kUntrustedSigner},
      {"next key named in capitals",
       byNextKey, build("capitals", "1.0.1.0", key, string_id::kNextSignerKey, ToUpper(nextHex)), kTrusted},
      {"next key one digit short",
       byNextKey, build("short", "1.0.1.0", key, string_id::kNextSignerKey, nextHex.substr(1)), kUntrustedSigner},
      {"next key with a digit that is no hex",
       byNextKey, build("no-hex", "1.0.1.0", key, string_id::kNextSignerKey, "g" + nextHex.substr(1)),
       kUntrustedSigner},
      {"another game code", build("other-game", "1.0.2.0", key, string_id::kGameCode, "otheris"), running,
       kOtherProduct},
      {"another game name", build("other-name", "1.0.2.0", key, string_id::kGameName, "Otherisk"), running,
       kOtherProduct},
      {"another platform", build("other-platform", "1.0.2.0", key, string_id::kPlatformCode, "elsewhere"), running,
       kOtherProduct},
      {"another game signed by the next key", build("other-by-next", "1.0.2.0", nextKey, string_id::kGameCode, "otheris"),
       naming, kOtherProduct},
      {"another game signed by a stranger",
       build("other-by-stranger", "1.0.2.0", otherKey, string_id::kGameCode, "otheris"), running, kUntrustedSigner},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The running build comes first and the download second. The order matters, because only the
    // next key named by the running build counts: swapped, the row with byNextKey and naming would
    // no longer be trusted.
    EXPECT_EQ(JudgeBuild(ReadBuildCredentials(c.runningBuild), ReadBuildCredentials(c.download)), c.trust);
  }
}

TEST_F(BuildSignature, SignerToolSignsInPlaceAndShowsTheSigner) {
  const std::string key = MakeSigningKey("tool");
  const std::string build = Root() + "/build";
  MakeBuild(build, "1.0.2.0", "http://127.0.0.1:1", "");
  const std::string unsignedContent = ReadFile(build);

  std::string output;
  // The tool's exit code is 0 only when a signature is present and holds; an unsigned file and a
  // broken signature both give 1, and the printed text tells them apart.
  EXPECT_EQ(RunToEnd({SignTool(), "show", build}, &output), 1);
  EXPECT_EQ(output, "unsigned\n");

  SignFile(key, build);
  std::string signedContent = ReadFile(build);
  // Signing only appends: the file grows by exactly one block, and the program's own bytes stay as
  // they were in front of it.
  ASSERT_EQ(signedContent.size(), unsignedContent.size() + kSignatureBlockSize);
  EXPECT_EQ(signedContent.substr(0, unsignedContent.size()), unsignedContent);
  EXPECT_EQ(RunToEnd({SignTool(), "show", build}, &output), 0);
  const std::string signerHex = output;
  // An Ed25519 public key has 32 bytes, so 64 hex digits and the newline make 65 characters.
  EXPECT_EQ(signerHex.size(), 65u) << signerHex;
  // The public key file keygen wrote names the same key; its private half is no public key.
  EXPECT_EQ(PublicKeyHex(key) + "\n", signerHex);
  EXPECT_EQ(RunToEnd({SignTool(), "public-hex", key}, &output), 2);
  EXPECT_EQ(output, "veltrisk-sign: " + key + " is no Ed25519 public key\n");

  // Signing again replaces the block instead of signing the old one.
  SignFile(key, build);
  // Had the old block been signed as content, the file would now be one block longer.
  EXPECT_EQ(ReadFile(build), signedContent);  // Ed25519 signatures are deterministic
  EXPECT_EQ(RunToEnd({SignTool(), "show", build}), 0);

  // Still a working program.
  EXPECT_EQ(RunToEnd({build, "-frameWnd=", "1"}, &output), 0) << output;
  EXPECT_NE(output.find("veltrisk: role=launcher"), std::string::npos) << output;

  // Has to stay after the run above, which needs the undamaged program.
  FlipByte(build, 10);
  EXPECT_EQ(RunToEnd({SignTool(), "show", build}, &output), 1);
  // The signer is still named from the intact block even though the check fails; substr drops the
  // newline that ended the earlier output.
  EXPECT_EQ(output, signerHex.substr(0, 64) + " (signature does not hold)\n");

  EXPECT_NE(RunToEnd({SignTool(), "sign", Root() + "/no-key.pem", build}, &output), 0);
  EXPECT_NE(RunToEnd({SignTool(), "show", Root() + "/missing"}, &output), 0);
}
