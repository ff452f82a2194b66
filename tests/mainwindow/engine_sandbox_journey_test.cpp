// The browser engine's sandbox with the real launcher against the platform simulator: the pages'
// processes, the login's and the game's, see none of the player's files, read through each
// process's own root (/proc/<pid>/root, its own mount namespace). Where the sandbox cannot be
// made (user namespaces off, no bwrap) the program plays all the same, and says so once in each
// process's trace; its pages' processes then see the files, as they would with no sandbox at all.
// Either way, the engine's data and cache folders end up the player's alone, including what an
// earlier version left there.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"

using namespace testing_support;

namespace {

constexpr const char* kNoSandboxTrace = "veltrisk: pages run without the browser engine's sandbox: ";

enum class Start {
  kDirectly,               // as the user running the tests
  kAsAnOrdinaryUser,       // nobody
  kWithoutUserNamespaces,  // nobody, where no user namespace can be made
  kWithoutBwrap,           // nobody, where the engine's bwrap is no program
};

struct Player {
  const char* name;
  Start start;
  // What the trace names as the obstacle; empty when the sandbox is made.
  std::string obstacle;
};

void PrintTo(const Player& player, std::ostream* out) { *out << player.name; }

// The command line that starts the launcher copy at `program` so.
std::vector<std::string> StartLine(Start start, const std::string& program) {
  const std::vector<std::string> asNobody = {"/usr/bin/setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                             program};
  std::vector<std::string> line;
  switch (start) {
    case Start::kDirectly:
      return {program};
    case Start::kAsAnOrdinaryUser:
      return asNobody;
    case Start::kWithoutUserNamespaces:
      return {VELTRISK_WITHOUT_USER_NAMESPACES, "65534", "65534", program};
    case Start::kWithoutBwrap: {
      // A system without bwrap answers the same: it cannot be started.
      const std::string notAProgram = ProcessHome().root() + "/not-a-program";
      WriteFile(notAProgram, "");
      line = {"/usr/bin/unshare", "--mount", "--propagation", "private", "--", "sh", "-c",
              "mount --bind \"$0\" /usr/bin/bwrap && exec \"$@\"", notAProgram};
      line.insert(line.end(), asNobody.begin(), asNobody.end());
      return line;
    }
  }
  return line;
}

std::string NamespaceOf(pid_t pid) {
  char target[64] = {};
  return readlink(("/proc/" + std::to_string(pid) + "/ns/mnt").c_str(), target, sizeof target - 1) > 0 ? target : "";
}

// Whether `path`, as this process names it, is there for process `pid`.
bool Sees(pid_t pid, const std::string& path) { return PathExists("/proc/" + std::to_string(pid) + "/root" + path); }

// The engine's web processes below `root`, however deep (in the sandbox they run below bwrap).
std::vector<pid_t> WebProcessesBelow(pid_t root) {
  std::vector<pid_t> tree = {root};
  std::vector<pid_t> found;
  for (std::size_t next = 0; next < tree.size(); ++next) {
    for (const pid_t child : ProcessesWith("", tree[next])) {
      tree.push_back(child);
      if (ReadFile("/proc/" + std::to_string(child) + "/comm").starts_with("WebKitWebProc")) found.push_back(child);
    }
  }
  return found;
}

// Every folder 0700 and every file 0600, from `folder` down; what is not, one line each.
std::string WiderThanTheUsers(const std::string& folder) {
  std::string wider;
  const auto check = [&](const std::filesystem::path& path) {
    struct stat info {};
    if (lstat(path.c_str(), &info) != 0) return;  // gone meanwhile
    const mode_t mode = info.st_mode & 07777;
    if ((S_ISDIR(info.st_mode) && mode != 0700) || (S_ISREG(info.st_mode) && mode != 0600)) {
      wider += path.string() + " " + std::to_string(mode >> 6) + std::to_string((mode >> 3) & 7) +
               std::to_string(mode & 7) + "\n";
    }
  };
  check(folder);
  std::error_code error;
  for (auto entry = std::filesystem::recursive_directory_iterator(folder, error);
       entry != std::filesystem::recursive_directory_iterator(); entry.increment(error)) {
    check(entry->path());
  }
  return wider;
}

int CountOf(const std::string& text, const std::string& part) {
  int count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

class EngineSandbox : public LauncherSession, public ::testing::WithParamInterface<Player> {
 protected:
  void SetUp() override {
    if (GetParam().start != Start::kDirectly && geteuid() != 0) {
      GTEST_SKIP() << "starts the launcher as another user: runs as root only (CI does)";
    }
    PrepareDesktop();
    // The player's own files, another program's cache, and an earlier version's folders with the
    // modes it gave them.
    WriteFile(markers_[0], "private");
    WriteFile(markers_[1], "cached by another program");
    WriteFile(markers_[2], "earlier");
    WriteFile(markers_[3], "cached");
    for (const std::string& folder : {WebDataFolder(), WebCacheFolder()}) chmod(folder.c_str(), 0755);
    for (const std::string& file : {markers_[2], markers_[3]}) chmod(file.c_str(), 0644);

    CopyBuildTo(LauncherCopy());
    const std::vector<std::string> line = StartLine(GetParam().start, LauncherCopy());
    if (GetParam().start != Start::kDirectly) {
      ASSERT_EQ(RunToEnd({"chown", "-R", "nobody:nogroup", ProcessHome().root()}), 0);
    }
    StartProgram(line.front(), line);
  }

  void TearDown() override { KillLauncher(); }

  // The pages' processes below the launcher once `count` of them run, each checked: in a mount
  // namespace of its own seeing none of the player's files, or (without the sandbox) in the
  // launcher's, seeing them.
  void CheckWebProcesses(std::size_t count) {
    std::vector<pid_t> pages;
    ASSERT_TRUE(gui_test::PumpUntil([&] { return (pages = WebProcessesBelow(launcher_->pid())).size() >= count; }, 60000))
        << pages.size() << " web processes\n" << launcher_->Stderr();
    const bool sandboxed = GetParam().obstacle.empty();
    for (const pid_t page : pages) {
      SCOPED_TRACE("web process " + std::to_string(page));
      EXPECT_EQ(NamespaceOf(page) == NamespaceOf(launcher_->pid()), !sandboxed);
      for (const std::string& marker : markers_) {
        // What the launcher sees, a page's process would see without the sandbox.
        ASSERT_TRUE(Sees(launcher_->pid(), marker)) << marker;
        EXPECT_EQ(Sees(page, marker), !sandboxed) << marker;
      }
      const std::string cookies = WebDataFolder() + "/cookies.sqlite";
      EXPECT_EQ(Sees(page, cookies), !sandboxed && PathExists(cookies));
    }
  }

  // In HOME, in the user's cache folder, and in the engine's data and cache folders.
  const std::vector<std::string> markers_ = {
      ProcessHome().root() + "/letter-to-grandma.txt", ProcessHome().CacheHome() + "/another-programs-cache",
      WebDataFolder() + "/earlier-version-record", WebCacheFolder() + "/earlier-version-entry"};
};

TEST_P(EngineSandbox, PagesSeeNoneOfThePlayersFilesAndTheEnginesFoldersAreTheirsAlone) {
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  // The game host's one, the login page's, which the game takes over.
  CheckWebProcesses(1);
  LogIn();
  gui_test::SaveScreenshot(gui_test::GrabScreen(WorkArea()).get(), std::string("engine-sandbox-") + GetParam().name);
  // The game's, with the session cookie on disk by now.
  CheckWebProcesses(1);

  const std::string output = launcher_->Stderr();
  if (GetParam().obstacle.empty()) {
    EXPECT_EQ(output.find(kNoSandboxTrace), std::string::npos) << output;
  } else {
    // Once, in the game host: the program's one engine.
    EXPECT_EQ(CountOf(output, kNoSandboxTrace), 1) << output;
    EXPECT_NE(output.find(kNoSandboxTrace + GetParam().obstacle), std::string::npos) << output;
  }
  EXPECT_EQ(ReadFile(markers_[2]), "earlier");
  EXPECT_EQ(WiderThanTheUsers(WebDataFolder()), "");
  EXPECT_EQ(WiderThanTheUsers(WebCacheFolder()), "");
}

INSTANTIATE_TEST_SUITE_P(
    Players, EngineSandbox,
    ::testing::Values(Player{"AsThisUser", Start::kDirectly, ""}, Player{"AsAnOrdinaryUser", Start::kAsAnOrdinaryUser, ""},
                      Player{"WithoutUserNamespaces", Start::kWithoutUserNamespaces, "bwrap: "},
                      Player{"WithoutBwrap", Start::kWithoutBwrap, "/usr/bin/bwrap cannot be started"}),
    [](const ::testing::TestParamInfo<Player>& player) { return player.param.name; });

}  // namespace
