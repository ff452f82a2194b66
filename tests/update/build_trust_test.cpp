// Whom an installed launcher takes a build from, with real processes against the simulator: the
// next signing key its own build names as well as its own signer, and only builds of its own
// product, whichever of those keys signed them.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/string_ids.h"
#include "platform/file_md5.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"

using namespace testing_support;
using namespace update_testing;

namespace {

const std::string kNoUpdate = "update-probe: no update, the launcher goes on";

void SetString(const std::string& path, std::uint32_t id, const std::string& text) {
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", path, std::to_string(id), text}), 0);
}

// A build of the program's version 1.0.2.0 offered by the simulator, `id` set to `text` unless
// `id` is 0, signed with `key`.
struct OfferedBuild {
  std::uint32_t id = 0;
  std::string text;
  std::string key;
};

class BuildTrustRoad : public FreshUserData {
 protected:
  // Runs the installed probe of version 1.0.1.0, signed with `launcherKey` and naming
  // `launcherNextKey` (unless empty) as the next key, against a simulator offering `offered`.
  std::unique_ptr<ChildProcess> RunLauncher(const std::string& launcherKey, const std::string& launcherNextKey,
                                            const OfferedBuild& offered) {
    std::filesystem::remove(user_.log);
    std::filesystem::remove(user_.installed);
    WriteFile(build_, "placeholder");
    simulator_ = std::make_unique<Simulator>(std::vector<std::string>{"--offer", build_, "--offer-version", "1.0.2.0"});
    MakeBuild(build_, "1.0.2.0", simulator_->base(), "");
    if (offered.id != 0) SetString(build_, offered.id, offered.text);
    SignFile(offered.key, build_);
    InstallProbe(user_.installed, simulator_->base(), "");
    if (!launcherNextKey.empty()) SetString(user_.installed, string_id::kNextSignerKey, PublicKeyHex(launcherNextKey));
    SignFile(launcherKey, user_.installed);
    installedBefore_ = ReadFile(user_.installed);
    buildMd5_ = platform::FileMd5Hex(build_);

    return std::make_unique<ChildProcess>(user_.installed, std::vector<std::string>{user_.installed});
  }

  // The launcher handed over: the build replaced the installed file and runs from there.
  void ExpectTaken(ChildProcess& launcher) {
    ASSERT_TRUE(launcher.WaitForStderr("veltrisk: role=launcher", 60000)) << launcher.Stderr();
    EXPECT_EQ(launcher.WaitForExit(20000), 0);
    EXPECT_EQ(launcher.Stdout(), "");
    ExpectNoSanitizerReport(launcher.Stderr());
    EXPECT_TRUE(ReadFile(user_.installed) == ReadFile(build_));
    const std::vector<std::string> log = ReadLogMessages(user_.log);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Update success.Current Version:1.0.2.0");
  }

  // The launcher refused the build after its download with `line`, deleted it and went on.
  void ExpectRefused(ChildProcess& launcher, const std::string& line) {
    EXPECT_EQ(launcher.WaitForExit(60000), 0);
    EXPECT_NE(launcher.Stdout().find(kNoUpdate), std::string::npos) << launcher.Stdout() << launcher.Stderr();
    EXPECT_EQ(launcher.Stderr().find("veltrisk: role="), std::string::npos) << launcher.Stderr();
    EXPECT_FALSE(PathExists(user_.temp));
    EXPECT_TRUE(ReadFile(user_.installed) == installedBefore_);
    const std::vector<std::string> log = ReadLogMessages(user_.log);
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 2], "Finish download,file md5=" + buildMd5_);
    EXPECT_EQ(log.back(), line);
  }

  void SetUp() override {
    FreshUserData::SetUp();
    MakeFolders(user_.appData + "res");
    MakeFolders(ProcessHome().root() + "/builds");
  }

  const UserFolders user_{ProcessHome().DataHome()};
  const std::string build_ = ProcessHome().root() + "/builds/veltrisk-1.0.2.0";
  std::unique_ptr<Simulator> simulator_;
  std::string installedBefore_;
  std::string buildMd5_;
};

}  // namespace

TEST_F(BuildTrustRoad, TheNextKeyTheLaunchersOwnBuildNamesIsTrustedAndNoOtherKey) {
  const std::string key = MakeSigningKey("publisher");
  const std::string nextKey = MakeSigningKey("next");
  const std::string strangerKey = MakeSigningKey("stranger");
  const struct {
    const char* what;
    OfferedBuild offered;
    bool taken;
  } rows[] = {
      {"signed by the next key the launcher names", {.key = nextKey}, true},
      {"signed by a key the launcher does not name", {.key = strangerKey}, false},
      // What a download names counts once it runs, not for itself.
      {"signed by a key it names itself",
       {.id = string_id::kNextSignerKey, .text = PublicKeyHex(strangerKey), .key = strangerKey},
       false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const auto launcher = RunLauncher(key, nextKey, row.offered);
    if (row.taken) {
      ExpectTaken(*launcher);
    } else {
      ExpectRefused(*launcher, "Signature check failed, update refused.");
    }
  }
}

TEST_F(BuildTrustRoad, ABuildOfAnotherProductSignedByOurOwnKeyIsRefused) {
  const std::string key = MakeSigningKey("publisher");
  const struct {
    std::uint32_t id;
    std::string text;
    std::string product;  // as the log names it
  } rows[] = {
      {string_id::kGameCode, "otheris", "nurvo/otheris Veltrisk"},
      {string_id::kGameName, "Otherisk", "nurvo/veltris Otherisk"},
      {string_id::kPlatformCode, "elsewhere", "elsewhere/veltris Veltrisk"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.product);
    const auto launcher = RunLauncher(key, "", {.id = row.id, .text = row.text, .key = key});
    ExpectRefused(*launcher, "Product check failed, " + row.product + " is not nurvo/veltris Veltrisk, update refused.");
  }
}
