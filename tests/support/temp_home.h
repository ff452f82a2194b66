#pragma once
// A fresh temporary HOME for one test process, with every XDG variable and TMPDIR pointed inside
// it, so no test ever reads or writes the real user's files.

#include <string>
#include <vector>

namespace testing_support {

class TempHome {
 public:
  TempHome();
  ~TempHome();
  TempHome(const TempHome&) = delete;
  TempHome& operator=(const TempHome&) = delete;

  const std::string& root() const { return root_; }
  std::string DataHome() const { return root_ + "/data"; }      // XDG_DATA_HOME
  std::string ConfigHome() const { return root_ + "/config"; }  // XDG_CONFIG_HOME
  std::string CacheHome() const { return root_ + "/cache"; }    // XDG_CACHE_HOME
  std::string SystemConfig() const { return root_ + "/etc-xdg"; }  // XDG_CONFIG_DIRS
  std::string Tmp() const { return root_ + "/tmp"; }            // TMPDIR
  std::string Desktop() const { return root_ + "/Desktop"; }
  // The application data folder of the program below this HOME, with its trailing "/".
  std::string AppDataFolder() const { return DataHome() + "/nurvo/veltris/"; }

 private:
  std::string root_;
};

// The process-wide temporary HOME that the test main sets up before any test runs.
TempHome& ProcessHome();

// Small file helpers for tests.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& content);
bool PathExists(const std::string& path);
void MakeFolders(const std::string& path);
// Every file and folder below `folder` whose name holds `part`.
std::vector<std::string> FilesNamedWith(const std::string& folder, const std::string& part);

}  // namespace testing_support
