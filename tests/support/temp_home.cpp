/*
 * Builds a folder tree under /tmp and points the process's environment into it, then removes the
 * tree when the object is destroyed. The file helpers below work on any path and do not depend on
 * it.
 */
#include "tests/support/temp_home.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>

namespace testing_support {

TempHome::TempHome() {
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char pattern[] = "/tmp/veltrisk-test-XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a temporary HOME");
  root_ = pattern;
  for (const std::string& folder : {DataHome(), ConfigHome(), CacheHome(), SystemConfig(), Tmp(),
                                    root_ + "/runtime"}) {
    MakeFolders(folder);
  }
  // The XDG rules want the runtime folder open to its user alone, whatever the umask left.
  chmod((root_ + "/runtime").c_str(), 0700);
  setenv("HOME", root_.c_str(), 1);
  setenv("XDG_DATA_HOME", DataHome().c_str(), 1);
  setenv("XDG_CONFIG_HOME", ConfigHome().c_str(), 1);
  setenv("XDG_CACHE_HOME", CacheHome().c_str(), 1);
  setenv("XDG_STATE_HOME", (root_ + "/state").c_str(), 1);
  setenv("XDG_CONFIG_DIRS", SystemConfig().c_str(), 1);
  setenv("XDG_RUNTIME_DIR", (root_ + "/runtime").c_str(), 1);
  setenv("TMPDIR", Tmp().c_str(), 1);
}

// Errors go into a code that is not looked at, since a destructor must not throw.
TempHome::~TempHome() {
  std::error_code ignored;
  // Trash and read-only folders made by tests must not stop the clean-up.
  std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(root_, ignored);
}

// The environment changes on the first call, so that call must come before anything reads HOME or
// the XDG variables.
TempHome& ProcessHome() {
  static TempHome home;
  return home;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

void WriteFile(const std::string& path, const std::string& content) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file << content;
}

bool PathExists(const std::string& path) {
  struct stat info {};
  // lstat does not follow links, so a symbolic link whose target is gone still exists here.
  return lstat(path.c_str(), &info) == 0;
}

void MakeFolders(const std::string& path) { std::filesystem::create_directories(path); }

std::vector<std::string> FilesNamedWith(const std::string& folder, const std::string& part) {
  std::vector<std::string> found;
  std::error_code error;
  // A folder that cannot be opened gives the end iterator and so an empty list, without throwing.
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    if (entry->path().filename().string().find(part) != std::string::npos) found.push_back(entry->path());
  }
  return found;
}

}  // namespace testing_support
