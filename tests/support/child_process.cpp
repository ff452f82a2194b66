#include "tests/support/child_process.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "tests/support/temp_home.h"

extern char** environ;

namespace testing_support {

namespace {

int counter = 0;

// An exit with 3 gives 3, a death by SIGKILL (signal 9) gives -9.
std::optional<int> DecodeStatus(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return -WTERMSIG(status);
  return std::nullopt;
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& argv, int standardInput) {
  const std::string base = ProcessHome().root() + "/child-" + std::to_string(getpid()) + "-" +
                           std::to_string(++counter);
  stdoutPath_ = base + ".out";
  stderrPath_ = base + ".err";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standardInput >= 0) {
    posix_spawn_file_actions_adddup2(&actions, standardInput, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, stdoutPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, stderrPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Its own process group, so a kill also ends whatever it started.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
  posix_spawnattr_setpgroup(&attributes, 0);
  std::vector<std::string> arguments = argv;
  std::vector<char*> pointers;
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  pointers.push_back(nullptr);
  const int result =
      posix_spawnp(&pid_, program.c_str(), &actions, &attributes, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (result != 0) throw std::runtime_error("cannot start " + program);
}

ChildProcess::~ChildProcess() { Kill(); }

std::optional<int> ChildProcess::WaitForExit(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // Once the status is stored, waitpid is not asked again: a reaped pid no longer belongs to this
  // child. With a timeout of 0 the child is still looked at once, which is what Running uses.
  while (!status_) {
    int status = 0;
    const pid_t done = waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
      status_ = DecodeStatus(status);
      break;
    }
    if (std::chrono::steady_clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return status_;
}

bool ChildProcess::Running() { return !WaitForExit(0).has_value(); }

void ChildProcess::Kill() {
  if (pid_ <= 0 || status_) return;
  // A negative pid addresses the whole group, whose number is the child's pid because the
  // constructor asked for group 0.
  kill(-pid_, SIGKILL);
  kill(pid_, SIGKILL);
  WaitForExit(10000);
}

std::string ChildProcess::Stdout() const { return ReadFile(stdoutPath_); }
std::string ChildProcess::Stderr() const { return ReadFile(stderrPath_); }

bool ChildProcess::WaitForStderr(const std::string& text, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (Stderr().find(text) == std::string::npos) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

int RunToEnd(const std::vector<std::string>& argv, std::string* output, int timeoutMs) {
  ChildProcess child(argv.at(0), argv);
  const auto status = child.WaitForExit(timeoutMs);
  if (output != nullptr) *output = child.Stdout() + child.Stderr();
  // -1000 stands for a timeout, as neither an exit code (0 to 255) nor a negated signal number
  // reaches it. The child is then killed as `child` goes out of scope.
  return status.value_or(-1000);
}

std::string VeltriskExe() { return VELTRISK_EXE; }
std::string ResourceTool() { return VELTRISK_RES_TOOL; }
std::string SourceDir() { return VELTRISK_SOURCE_DIR; }

}  // namespace testing_support
