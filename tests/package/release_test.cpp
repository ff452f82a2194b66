// tools/release.sh as a publisher runs it, on a test key and the simulator's loopback addresses
// (a test release): what it refuses, what it makes, that a launcher takes what it makes as an
// update, and (as root) its package installed with apt-get, played by a new user and removed.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/file_md5.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/uninstall_question.h"
#include "tests/support/xvfb_display.h"
#include "tests/update/update_fixture.h"
#include "base/string_ids.h"
#include "update/build_signature.h"
#include "update/build_trust.h"
#include "update/file_version.h"

using namespace testing_support;
using namespace update_testing;

namespace {

const std::string kVersion = "1.0.2.0";
const std::string kDeb = "veltrisk_1.0.2.0_amd64.deb";
// The release is made for the build's own addresses, those of the simulator on its default port:
// the program built for the reproducibility check is then already the release's.
const std::string kSimulatorPort = "18080";

struct ReleaseRun {
  int status = -1;
  std::string out;
  std::string err;
};

ReleaseRun RunRelease(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv = {"release.sh"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  ChildProcess release(SourceDir() + "/tools/release.sh", argv);
  ReleaseRun run;
  run.status = release.WaitForExit(30 * 60 * 1000).value_or(-1);
  run.out = release.Stdout();
  run.err = release.Stderr();
  return run;
}

std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string Trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// A release's arguments, each replaceable by name.
class ReleaseArguments {
 public:
  ReleaseArguments(const std::string& key, const std::string& output, const std::string& downloadUrl)
      : values_{{"--version", kVersion},
                {"--key", key},
                {"--game-page", VELTRISK_GAME_PAGE_URL},
                {"--version-service", VELTRISK_VERSION_SERVICE_URL},
                {"--game-site", VELTRISK_GAME_SITE_URL},
                {"--download-url", downloadUrl},
                {"--build-dir", VELTRISK_RELEASE_BUILD_DIR},
                {"--output", output}} {}

  ReleaseArguments& Set(const std::string& option, const std::string& value) {
    for (auto& [name, current] : values_) {
      if (name == option) {
        current = value;
        return *this;
      }
    }
    values_.emplace_back(option, value);
    return *this;
  }
  ReleaseArguments& NotATestRelease() {
    testRelease_ = false;
    return *this;
  }
  std::vector<std::string> Argv() const {
    std::vector<std::string> argv;
    for (const auto& [name, value] : values_) {
      argv.push_back(name);
      argv.push_back(value);
    }
    if (testRelease_) argv.push_back("--test-release");
    return argv;
  }

 private:
  std::vector<std::pair<std::string, std::string>> values_;
  bool testRelease_ = true;
};

std::string SignerOf(const std::string& path) {
  std::string signer;
  RunToEnd({SignTool(), "show", path}, &signer);
  return Trimmed(signer);
}

// A build of the program at `path`, version `version`, naming `nextKey` as its next signing key
// unless that is empty, and signed with `key` unless that is empty.
std::string PreviousRelease(const std::string& name, const std::string& version, const std::string& key,
                            const std::string& nextKey = "") {
  const std::string path = ProcessHome().root() + "/previous/" + name + "/veltrisk";
  MakeBuild(path, version, "http://127.0.0.1:1", "");
  if (!nextKey.empty()) {
    EXPECT_EQ(RunToEnd({ResourceTool(), "set-string", path, std::to_string(string_id::kNextSignerKey),
                        PublicKeyHex(nextKey)}),
              0);
  }
  if (!key.empty()) SignFile(key, path);
  return path;
}

std::string PublicKeyFile(const std::string& privateKey) {
  return privateKey.substr(0, privateKey.rfind(".pem")) + ".pub";
}

// A copy of the private key `key` at `path` with `mode`, removed with this object.
class KeyCopy {
 public:
  KeyCopy(const std::string& key, std::string path, mode_t mode) : path_(std::move(path)) {
    WriteFile(path_, ReadFile(key));
    EXPECT_EQ(chmod(path_.c_str(), mode), 0);
  }
  ~KeyCopy() { std::filesystem::remove(path_); }
  KeyCopy(const KeyCopy&) = delete;
  KeyCopy& operator=(const KeyCopy&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string MakeRelease(const std::string& key, const std::string& output, const std::string& downloadUrl) {
  const ReleaseRun run = RunRelease(ReleaseArguments(key, output, downloadUrl).Argv());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  return output;
}

}  // namespace

class Release : public FreshUserData {};

TEST_F(Release, RefusesEachWrongInputWithOneClearLine) {
  const std::string key = MakeSigningKey("publisher");
  const std::string strangerKey = MakeSigningKey("stranger");
  const std::string nextKey = MakeSigningKey("next");
  const std::string garbageKey = ProcessHome().root() + "/keys/garbage.pem";
  WriteFile(garbageKey, "-----BEGIN PRIVATE KEY-----\nnot a key\n-----END PRIVATE KEY-----\n");
  ASSERT_EQ(chmod(garbageKey.c_str(), 0600), 0);
  const KeyCopy groupReadable(key, ProcessHome().root() + "/keys/group-readable.pem", 0640);
  const KeyCopy othersWritable(key, ProcessHome().root() + "/keys/others-writable.pem", 0602);
  // Its own owner's alone, but in the repository.
  const KeyCopy inTheTree(key, SourceDir() + "/release-test-key-" + std::to_string(getpid()) + ".pem", 0600);
  const std::string existing = ProcessHome().root() + "/existing-release";
  MakeFolders(existing);
  const std::string output = ProcessHome().root() + "/refused-release";
  const ReleaseArguments good(key, output, "https://downloads.nurvo.example/veltrisk-1.0.2.0");
  const struct {
    const char* what;
    ReleaseArguments arguments;
    std::string line;  // the one line on standard error
  } rows[] = {
      {"three numbers", ReleaseArguments(good).Set("--version", "1.0.2"),
       "release: version '1.0.2' is not four numbers (such as 1.0.2.0)"},
      {"not a number", ReleaseArguments(good).Set("--version", "1.0.2.x"),
       "release: version '1.0.2.x' is not four numbers (such as 1.0.2.0)"},
      {"a number beyond 32 bits", ReleaseArguments(good).Set("--version", "1.0.2.4294967296"),
       "release: version '1.0.2.4294967296' is not four numbers (such as 1.0.2.0)"},
      {"no key file", ReleaseArguments(good).Set("--key", key + ".missing"),
       "release: key file '" + key + ".missing' cannot be read"},
      {"a key file that is no key", ReleaseArguments(good).Set("--key", garbageKey),
       "release: key file '" + garbageKey + "' is no Ed25519 private key it can sign with"},
      {"a key file its group can read", ReleaseArguments(good).Set("--key", groupReadable.path()),
       "release: key file '" + groupReadable.path() +
           "' is open to its group or others (mode 640): a private key must be its owner's alone (chmod 600)"},
      {"a key file others can write", ReleaseArguments(good).Set("--key", othersWritable.path()),
       "release: key file '" + othersWritable.path() +
           "' is open to its group or others (mode 602): a private key must be its owner's alone (chmod 600)"},
      {"a key file inside the source tree", ReleaseArguments(good).Set("--key", inTheTree.path()),
       "release: key file '" + inTheTree.path() + "' is inside the source tree: keep private keys out of the repository"},
      {"a next key that is a private key", ReleaseArguments(good).Set("--next-key", nextKey),
       "release: next key file '" + nextKey + "' is no Ed25519 public key (the .pub file veltrisk-sign keygen writes)"},
      {"an address that is not http", ReleaseArguments(good).Set("--version-service", "ftp://nurvo.example"),
       "release: --version-service 'ftp://nurvo.example' is no http or https address"},
      {"loopback addresses in a release for players", ReleaseArguments(good).NotATestRelease(),
       "release: --game-page '" + std::string(VELTRISK_GAME_PAGE_URL) +
           "' is on loopback (the simulator's); a release for players needs the platform's address (or "
           "--test-release)"},
      {"a game page without its trailing slash", ReleaseArguments(good).Set("--game-page", "https://nurvo.example/veltris"),
       "release: --game-page 'https://nurvo.example/veltris' must end in '/'"},
      {"an output folder that exists", ReleaseArguments(good).Set("--output", existing),
       "release: output folder '" + existing + "' exists already"},
      {"a previous release that is newer",
       ReleaseArguments(good).Set("--previous", PreviousRelease("newer", "1.0.3.0", key)),
       "release: version 1.0.2.0 is not newer than the previous release's 1.0.3.0: older clients would not take it"},
      {"a previous release of the same version",
       ReleaseArguments(good).Set("--previous", PreviousRelease("same", "1.0.2.0", key)),
       "release: version 1.0.2.0 is not newer than the previous release's 1.0.2.0: older clients would not take it"},
      {"a previous release signed by another key",
       ReleaseArguments(good).Set("--previous", PreviousRelease("stranger", "1.0.1.0", strangerKey)),
       "release: key '" + key +
           "' is neither the one that signed the previous release nor the next key it names: older clients would "
           "refuse the update"},
      {"a previous release signed by another key and naming a third one",
       ReleaseArguments(good).Set("--previous", PreviousRelease("stranger-naming", "1.0.1.0", strangerKey, nextKey)),
       "release: key '" + key +
           "' is neither the one that signed the previous release nor the next key it names: older clients would "
           "refuse the update"},
      {"an unsigned previous release",
       ReleaseArguments(good).Set("--previous", PreviousRelease("unsigned", "1.0.1.0", "")),
       "release: previous release '" + ProcessHome().root() +
           "/previous/unsigned/veltrisk' carries no valid signature: its players take no update at all"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const ReleaseRun run = RunRelease(row.arguments.Argv());
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_EQ(run.err, row.line + "\n");
    EXPECT_FALSE(PathExists(output));
  }
}

// Release N, signed by the old key, names the new one; release N+1 is signed by the new key and
// may name the one after it.
TEST_F(Release, RotatesTheKeyToTheNextKeyThePreviousReleaseNames) {
  const std::string oldKey = MakeSigningKey("old");
  const std::string newKey = MakeSigningKey("new");
  const std::string afterKey = MakeSigningKey("after");
  const std::string previous = PreviousRelease("naming-the-new-key", "1.0.1.0", oldKey, newKey);
  const std::string output = ProcessHome().root() + "/rotated-release";
  const ReleaseRun run = RunRelease(ReleaseArguments(newKey, output, "https://downloads.nurvo.example/veltrisk-1.0.2.0")
                                        .Set("--previous", previous)
                                        .Set("--next-key", PublicKeyFile(afterKey))
                                        .Argv());
  ASSERT_EQ(run.status, 0) << run.out << run.err;

  const std::string program = output + "/veltrisk";
  const BuildCredentials released = ReadBuildCredentials(program);
  EXPECT_EQ(released.signature.state, SignatureState::kValid);
  EXPECT_EQ(released.nextSigner, ParseSignerKeyHex(PublicKeyHex(afterKey)));
  // The previous release's launchers take it.
  EXPECT_EQ(JudgeBuild(ReadBuildCredentials(previous), released), BuildTrust::kTrusted);
}

TEST_F(Release, MakesAReleaseThatALauncherTakesAsAnUpdate) {
  const UserFolders user(ProcessHome().DataHome());
  MakeFolders(user.appData + "res");
  const std::string key = MakeSigningKey("publisher");
  // The version service offers the release's program to older clients; the file comes later.
  const std::string offered = ProcessHome().root() + "/builds/veltrisk-" + kVersion;
  WriteFile(offered, "placeholder");
  Simulator simulator({"--offer", offered, "--offer-version", kVersion});
  const std::string downloadUrl = simulator.base() + "/builds/veltrisk-" + kVersion;

  const std::string output = ProcessHome().root() + "/release";
  const ReleaseRun run = RunRelease(ReleaseArguments(key, output, downloadUrl)
                                 .Set("--previous", PreviousRelease("older", "1.0.1.0", key))
                                 .Argv());
  ASSERT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_EQ(NamesIn(output), (std::set<std::string>{"SHA256SUMS", "screenshot.png", "veltrisk", kDeb,
                                                    "version-service-reply.txt"}));
  std::string sums;
  EXPECT_EQ(RunToEnd({"sh", "-c", "cd '" + output + "' && sha256sum -c SHA256SUMS"}, &sums), 0) << sums;
  EXPECT_EQ(ReadFile(output + "/version-service-reply.txt"), downloadUrl);

  const std::string program = output + "/veltrisk";
  EXPECT_EQ(GetFileVersionText(program), kVersion);
  EXPECT_EQ(CheckFileSignature(program).state, SignatureState::kValid);
  const std::string signedScratch = ProcessHome().root() + "/scratch";
  WriteFile(signedScratch, "scratch");
  SignFile(key, signedScratch);
  EXPECT_EQ(SignerOf(program), SignerOf(signedScratch));
  std::string packaged;
  ASSERT_EQ(RunToEnd({"sh", "-c", "dpkg-deb --fsys-tarfile '" + output + "/" + kDeb + "' | tar -xO ./usr/bin/veltrisk | md5sum"},
                     &packaged),
            0);
  EXPECT_EQ(packaged.substr(0, 32), platform::FileMd5Hex(program));
  std::string packageVersion;
  RunToEnd({"dpkg-deb", "-f", output + "/" + kDeb, "Version"}, &packageVersion);
  EXPECT_EQ(Trimmed(packageVersion), kVersion);

  // An installed launcher of the previous version, signed with the same key, takes it.
  std::filesystem::copy_file(program, offered, std::filesystem::copy_options::overwrite_existing);
  InstallProbe(user.installed, simulator.base(), key, "1.0.1.0");
  ChildProcess launcher(user.installed, {user.installed});
  ASSERT_TRUE(launcher.WaitForStderr("veltrisk: role=launcher", 60000)) << launcher.Stderr();
  EXPECT_EQ(launcher.WaitForExit(20000), 0);
  EXPECT_TRUE(ReadFile(user.installed) == ReadFile(program));
  const std::vector<std::string> log = ReadLogMessages(user.log);
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log[log.size() - 2], "Update success.Current Version:" + kVersion);
}

// Installs the release's package on this machine, as a player's `sudo apt install ./….deb` does,
// plays it as a new user, and removes it again.
class ReleasePackage : public LauncherSession {
 protected:
  void TearDown() override {
    KillLauncher();
    if (installed_) {
      // Purged, so that the machine is left as it was: a plain removal keeps the package known to
      // dpkg for its maintainer scripts.
      RunToEnd({"apt-get", "purge", "-y", "-q", "-o", "DPkg::Lock::Timeout=300", "veltrisk"}, nullptr, 300000);
    }
  }

  bool installed_ = false;
};

TEST_F(ReleasePackage, InstalledWithAptPlayedByANewUserAndRemoved) {
  if (geteuid() != 0) GTEST_SKIP() << "installs a package on this machine with apt-get: runs as root only (CI does)";
  if (RunToEnd({"dpkg-query", "-W", "veltrisk"}) == 0) {
    GTEST_SKIP() << "a veltrisk package is installed on this machine already; this test leaves it alone";
  }
  std::unique_ptr<Simulator> simulator;
  try {
    simulator = std::make_unique<Simulator>(std::vector<std::string>{"--port", kSimulatorPort});
  } catch (const std::exception& error) {
    GTEST_SKIP() << "the package's program talks to the simulator's default port " << kSimulatorPort
                 << ", which another program holds: " << error.what();
  }
  const std::string key = update_testing::MakeSigningKey("publisher");
  const std::string output = MakeRelease(key, ProcessHome().root() + "/release", simulator->base() + "/builds/none");
  ASSERT_TRUE(PathExists(output + "/" + kDeb));

  std::string aptOutput;
  installed_ = true;
  ASSERT_EQ(RunToEnd({"sh", "-c",
                      "cd '" + output + "' && DEBIAN_FRONTEND=noninteractive apt-get install -y -q "
                      "--no-install-recommends -o DPkg::Lock::Timeout=300 ./" + kDeb},
                     &aptOutput, 600000),
            0)
      << aptOutput;
  std::string packageFiles;
  ASSERT_EQ(RunToEnd({"dpkg-query", "-L", "veltrisk"}, &packageFiles), 0);
  EXPECT_TRUE(ReadFile("/usr/bin/veltrisk") == ReadFile(output + "/veltrisk"));
  // The AppArmor profile is in place where this system's AppArmor takes it, and only there: an
  // older AppArmor (Debian 12's) would refuse the system's profiles at every start.
  const std::string profile = "/etc/apparmor.d/veltrisk";
  const bool parserTakesIt = RunToEnd({"sh", "-c", "PATH=/usr/sbin:/sbin:$PATH; apparmor_parser --skip-kernel-load --skip-cache "
                                                   "/usr/share/veltrisk/apparmor/veltrisk"}) == 0;
  EXPECT_EQ(PathExists(profile), parserTakesIt);

  // A new player: an empty HOME of an unprivileged user, every XDG folder in it.
  PrepareDesktop();
  TempHome player;
  ASSERT_EQ(RunToEnd({"chown", "-R", "nobody:nogroup", player.root()}), 0);
  StartProgram("/usr/bin/setpriv",
               {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/bin/veltrisk"});
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  LogIn();
  gui_test::SaveScreenshot(gui_test::GrabScreen(WorkArea()).get(), "package-installed-game");

  // The program installed itself for the player; the menu shows the player's entry alone.
  const std::string userCopy = player.AppDataFolder() + "veltrisk";
  EXPECT_TRUE(ReadFile(userCopy) == ReadFile("/usr/bin/veltrisk"));
  struct stat info {};
  ASSERT_EQ(stat(userCopy.c_str(), &info), 0);
  EXPECT_NE(info.st_uid, 0u);
  // The player cannot reach into the build folder: the probe runs from the player's HOME.
  const std::string menuProbe = player.root() + "/menu-entries";
  std::filesystem::copy_file(VELTRISK_MENU_ENTRIES_PROBE, menuProbe);
  std::string menu;
  EXPECT_EQ(RunToEnd({"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", menuProbe}, &menu), 0);
  EXPECT_EQ(menu, "Nurvo-Veltrisk-Veltrisk.desktop\t" + userCopy + " 1\n");
  KillLauncher();

  // The program's own uninstall, typed as the manual page says: the player's installation goes,
  // the package's copy stays.
  ChildProcess question("/usr/bin/setpriv",
                        {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/bin/veltrisk", "-u"});
  const unsigned long box = gui_test::FindWindowByName("^卸载$", 30000);
  ASSERT_NE(box, 0u) << question.Stderr();
  const GdkPoint at = gui_test::WindowPosition(box);
  ASSERT_NE(gui_test::DrawnUninstallQuestion(at), nullptr);
  gui_test::ClickAt({at.x + kPromptOk.x, at.y + kPromptOk.y});
  ASSERT_EQ(question.WaitForExit(30000), 0) << question.Stderr();
  // The worker removes the program first, then moves its folder with the settings to the Trash.
  const std::string settings = player.AppDataFolder() + "res/systemset.ini";
  EXPECT_TRUE(gui_test::PumpUntil([&] { return !PathExists(userCopy) && !PathExists(settings); }, 30000))
      << question.Stderr() << (PathExists(userCopy) ? "the copy stays\n" : "")
      << (PathExists(settings) ? "the settings stay\n" : "");
  EXPECT_TRUE(PathExists("/usr/bin/veltrisk"));
  // The next start installs the player's copy again, which the package's removal then leaves.
  StartProgram("/usr/bin/setpriv",
               {"setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups", "/usr/bin/veltrisk"});
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  KillLauncher();

  ASSERT_EQ(RunToEnd({"apt-get", "remove", "-y", "-q", "-o", "DPkg::Lock::Timeout=300", "veltrisk"}, &aptOutput, 300000), 0)
      << aptOutput;
  // Still known to dpkg for its maintainer scripts: the tear-down purges it.
  std::istringstream files(packageFiles);
  for (std::string path; std::getline(files, path);) {
    if (!std::filesystem::is_directory(path)) {
      EXPECT_FALSE(PathExists(path)) << path << " stayed";
    }
  }
  EXPECT_FALSE(PathExists("/usr/bin/veltrisk"));
  EXPECT_FALSE(PathExists(profile));
  // The player's installation and settings are the player's.
  EXPECT_TRUE(PathExists(userCopy));
  EXPECT_TRUE(PathExists(player.AppDataFolder() + "res/systemset.ini"));
  EXPECT_TRUE(PathExists(player.DataHome() + "/applications/Nurvo/Veltrisk/Veltrisk.desktop"));
}
