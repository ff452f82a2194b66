// Updates cut off at any moment. The two copies that replace the installed program, the
// update-apply role's and the per-user installation's, are killed again and again at random
// moments while they copy a build padded to tens of megabytes. After every kill the installed
// program must be the old build or the new one, whole, signed and executable, and the settings
// file must still read as one.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sys/stat.h>
#include <thread>

#include "tests/support/child_process.h"
#include "tests/support/temp_home.h"
#include "tests/update/update_fixture.h"
#include "update/build_signature.h"
#include "platform/file_md5.h"

using namespace testing_support;
using namespace update_testing;

namespace {

constexpr int kRounds = 100;
constexpr std::size_t kPaddingBytes = 32u << 20;
constexpr char kSettings[] =
    "[Setting]\r\nstart=1001\r\nscreentoggle=F10\r\n[Start]\r\nfirststart=1\r\n";

// A copy of `program` with FileVersion `version`, padded with random bytes past its end (where
// the program never looks), then signed: big enough that copying it takes a while.
void MakeBuildOf(const std::string& program, const std::string& path, const std::string& version,
                 const std::string& key, std::size_t padding) {
  MakeFolders(std::filesystem::path(path).parent_path().string());
  ASSERT_EQ(RunToEnd({"cp", program, path}), 0);
  ASSERT_EQ(RunToEnd({ResourceTool(), "set-version", path, version}), 0);
  if (padding > 0) {
    std::mt19937_64 random(42);
    std::string bytes(padding, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    std::ofstream(path, std::ios::binary | std::ios::app).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  SignFile(key, path);
}

// Every line a section, a key with its value, or empty; every line ended with CR LF.
bool SettingsParse(const std::string& path, std::string* firststart) {
  const std::string text = ReadFile(path);
  if (text.empty() || !text.ends_with("\r\n")) return false;
  std::size_t from = 0;
  std::string section;
  while (from < text.size()) {
    const std::size_t end = text.find("\r\n", from);
    const std::string line = text.substr(from, end - from);
    from = end + 2;
    if (line.empty()) continue;
    if (line.front() == '[') {
      if (line.back() != ']') return false;
      section = line;
    } else if (line.find('=') == std::string::npos) {
      return false;
    } else if (section == "[Start]" && line.starts_with("firststart=")) {
      *firststart = line.substr(11);
    }
  }
  return true;
}

// Copies the writer left behind when it was killed in the middle.
std::vector<std::filesystem::path> Leftovers(const std::string& folder, const std::string& installedName) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename().string().starts_with(installedName + ".")) found.push_back(entry.path());
  }
  return found;
}

// Removed, and counted.
int RemoveLeftovers(const std::string& folder, const std::string& installedName) {
  const std::vector<std::filesystem::path> found = Leftovers(folder, installedName);
  for (const auto& path : found) std::filesystem::remove(path);
  return static_cast<int>(found.size());
}

struct Tally {
  int old = 0;
  int replaced = 0;
  int cutInTheCopy = 0;
};

class UpdateKill : public update_testing::FreshUserData {
 protected:
  void SetUp() override {
    FreshUserData::SetUp();
    // The replaced program starts as a launcher after an uncut apply; without a display it ends
    // at once instead of opening windows.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
  }

  using Start = std::function<std::unique_ptr<ChildProcess>()>;

  // Runs `start` once to its end; a random moment within the time that took, for each call of
  // the returned function.
  static std::function<std::chrono::microseconds()> RandomMomentsOfAWholeRun(const Start& start,
                                                                             unsigned seed) {
    const auto begin = std::chrono::steady_clock::now();
    {
      const std::unique_ptr<ChildProcess> whole = start();
      EXPECT_EQ(whole->WaitForExit(120000), 0) << whole->Stderr();
    }
    const auto wholeRun = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    return [random = std::mt19937(seed), moment = std::uniform_int_distribution<long long>(0, wholeRun.count())]() mutable {
      return std::chrono::microseconds(moment(random));
    };
  }

  static void KillAfter(const Start& start, std::chrono::microseconds moment) {
    const std::unique_ptr<ChildProcess> run = start();
    std::this_thread::sleep_for(moment);
    run->Kill();
    run->WaitForExit(30000);
  }

  // Runs `start` once to its end to learn how long a whole run takes, then kills it `kRounds`
  // times at random moments within that time, checking the installed program after each kill.
  Tally KillAgainAndAgain(const Start& start, const std::function<void()>& reset, const std::string& oldMd5,
                          const std::string& newMd5) {
    reset();
    auto moment = RandomMomentsOfAWholeRun(start, 20261215);
    EXPECT_EQ(platform::FileMd5Hex(installed_), newMd5) << "an uncut run replaces the installed program";
    RemoveLeftovers(appData_, "veltrisk");

    Tally tally;
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE("round " + std::to_string(round));
      reset();
      KillAfter(start, moment());

      const std::string md5 = platform::FileMd5Hex(installed_);
      EXPECT_TRUE(md5 == oldMd5 || md5 == newMd5) << "installed program is neither build: " << md5;
      tally.old += md5 == oldMd5 ? 1 : 0;
      tally.replaced += md5 == newMd5 ? 1 : 0;
      EXPECT_EQ(CheckFileSignature(installed_).state, SignatureState::kValid);
      struct stat info {};
      EXPECT_EQ(::stat(installed_.c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 0777, 0755u);
      std::string firststart;
      EXPECT_TRUE(SettingsParse(settings_, &firststart)) << ReadFile(settings_);
      EXPECT_TRUE(firststart == "0" || firststart == "1") << firststart;
      tally.cutInTheCopy += RemoveLeftovers(appData_, "veltrisk") > 0 ? 1 : 0;
      if (HasFailure()) break;
    }
    std::printf("old %d, replaced %d, cut in the middle of the copy %d of %d kills\n", tally.old,
                tally.replaced, tally.cutInTheCopy, kRounds);
    return tally;
  }

  void ResetInstallation(const std::string& oldBuild) {
    MakeFolders(appData_ + "res");
    // A launcher started by an uncut run may still run the installed file: replaced, not written.
    std::filesystem::remove(installed_);
    std::filesystem::copy_file(oldBuild, installed_);
    std::filesystem::permissions(installed_, std::filesystem::perms(0755));
    WriteFile(settings_, kSettings);
    std::filesystem::remove(appData_ + "res/update.log");
  }

  const std::string appData_ = ProcessHome().AppDataFolder();
  const std::string installed_ = appData_ + "veltrisk";
  const std::string settings_ = appData_ + "res/systemset.ini";
};

}  // namespace

TEST_F(UpdateKill, UpdateApplyCopyKilledAtRandomMoments) {
  const std::string key = MakeSigningKey("publisher");
  const std::string builds = ProcessHome().root() + "/kill-builds";
  const std::string oldBuild = builds + "/old/veltrisk";
  const std::string newBuild = ProcessHome().DataHome() + "/cache/zvveltristmp.exe";
  MakeBuildOf(VeltriskExe(), oldBuild, "1.0.1.0", key, 0);
  MakeBuildOf(VeltriskExe(), newBuild, "1.0.2.0", key, kPaddingBytes);
  const Tally tally = KillAgainAndAgain(
      [&] { return std::make_unique<ChildProcess>(newBuild, std::vector<std::string>{"-d", installed_}); },
      [&] { ResetInstallation(oldBuild); }, platform::FileMd5Hex(oldBuild), platform::FileMd5Hex(newBuild));
  EXPECT_EQ(tally.old + tally.replaced, kRounds);
}

TEST_F(UpdateKill, InstallationCopyKilledAtRandomMomentsAndTheNextStartClearsUp) {
  const std::string key = MakeSigningKey("publisher");
  const std::string builds = ProcessHome().root() + "/kill-builds";
  const std::string oldBuild = builds + "/old/veltrisk";
  const std::string newBuild = builds + "/Downloads/veltrisk";
  MakeBuildOf(VELTRISK_INSTALL_PROBE, oldBuild, "1.0.1.0", key, 0);
  MakeBuildOf(VELTRISK_INSTALL_PROBE, newBuild, "1.0.2.0", key, kPaddingBytes);
  MakeFolders(ProcessHome().Desktop());
  const Start start = [&] { return std::make_unique<ChildProcess>(newBuild, std::vector<std::string>{newBuild}); };
  const Tally tally = KillAgainAndAgain(start, [&] { ResetInstallation(oldBuild); }, platform::FileMd5Hex(oldBuild),
                                        platform::FileMd5Hex(newBuild));
  EXPECT_EQ(tally.old + tally.replaced, kRounds);

  // What a copy killed in the middle left beside the installed program goes at the next start.
  ResetInstallation(oldBuild);
  auto moment = RandomMomentsOfAWholeRun(start, 20261216);
  for (int round = 0; round < kRounds && Leftovers(appData_, "veltrisk").empty(); ++round) {
    ResetInstallation(oldBuild);
    KillAfter(start, moment());
  }
  ASSERT_FALSE(Leftovers(appData_, "veltrisk").empty()) << "no kill fell into the copy";
  ChildProcess next(newBuild, {newBuild});
  EXPECT_EQ(next.WaitForExit(120000), 0) << next.Stderr();
  EXPECT_TRUE(Leftovers(appData_, "veltrisk").empty());
  EXPECT_EQ(platform::FileMd5Hex(installed_), platform::FileMd5Hex(newBuild));
}
