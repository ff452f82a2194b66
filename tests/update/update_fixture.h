#pragma once
// What the update tests share: the platform simulator, signing keys, builds made from the real
// program, and the update log read back line by line.

#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "tests/support/child_process.h"
#include "tests/support/simulator.h"

namespace update_testing {

// Every test starts from an empty user data folder, also when one process runs them all.
class FreshUserData : public ::testing::Test {
 protected:
  void SetUp() override;
};

using testing_support::Simulator;

// One user's folders below `dataHome` (XDG_DATA_HOME), which may hold blanks.
struct UserFolders {
  explicit UserFolders(const std::string& dataHome)
      : data(dataHome), appData(dataHome + "/nurvo/veltris/"), installed(appData + "veltrisk"),
        log(appData + "res/update.log"), temp(dataHome + "/cache/zvveltristmp.exe") {}
  std::string data, appData, installed, log, temp;
};

// The line that closes every update run in the log.
inline const std::string kEnd = "=====================";

std::string SignTool();
std::string UpdateProbe();

// A fresh key pair below the temporary HOME; returns the private key's path.
std::string MakeSigningKey(const std::string& name);
void SignFile(const std::string& privateKey, const std::string& path);

// A copy of the real program at `path` with FileVersion `version`, its version service pointed
// at `serviceBase`, signed with `privateKey` unless that is empty.
void MakeBuild(const std::string& path, const std::string& version, const std::string& serviceBase,
               const std::string& privateKey);

// A copy of the real program as MakeBuild makes it, whose login page is the simulator's at
// `serviceBase` too, signed with `privateKey`.
void MakeLauncher(const std::string& path, const std::string& version, const std::string& serviceBase,
                  const std::string& privateKey);

// A build that applies itself as every build does and crashes as the installed program, before
// its first window; versioned, pointed and signed as MakeBuild does.
void MakeCrashingBuild(const std::string& path, const std::string& version, const std::string& serviceBase,
                       const std::string& privateKey);

// The probe installed at `path` (with the program's own version unless `version` is given),
// pointed at `serviceBase` and signed with `privateKey` unless that is empty.
void InstallProbe(const std::string& path, const std::string& serviceBase, const std::string& privateKey,
                  const std::string& version = "");

// The messages of the update log at `path`, in order. Every line is checked on the way: UTF-16LE
// without byte-order mark, the time stamp with blank-padded fields, the module tag, CR LF.
// Millisecond counts in libcurl's texts read "N ms", so expectations do not depend on timing.
std::vector<std::string> ReadLogMessages(const std::string& path);

// Waits until the update log at `path` holds `message` as a line; false after `timeoutMs`.
bool WaitForLogMessage(const std::string& path, const std::string& message, int timeoutMs = 60000);

// The processes a test does not wait for end unseen; in a sanitizer build their reports land in
// the standard error they share with the process the test started.
void ExpectNoSanitizerReport(const std::string& err);

// Sets an environment variable for the life of the object.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const std::string& value);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::string name_;
  std::string previous_;
  bool hadValue_;
};

}  // namespace update_testing
