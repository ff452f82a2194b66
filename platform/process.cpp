#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "platform/files.h"
#include "platform/xdg_folders.h"

extern char** environ;

namespace platform {

namespace {

// Every argument ends in a NUL.
std::string NulSeparatedArguments() {
  std::string arguments;
  if (!ReadWholeFile("/proc/self/cmdline", arguments)) return {};
  return arguments;
}

// Joining turns the separators into blanks.
std::string JoinedWithBlanks(std::string arguments) {
  if (arguments.empty()) return {};
  // The final NUL goes first, or it would become a trailing blank: "prog\0-a\0" gives "prog -a".
  arguments.pop_back();
  for (char& c : arguments) {
    if (c == '\0') c = ' ';
  }
  return arguments;
}

}  // namespace

std::string RawCommandLine() { return JoinedWithBlanks(NulSeparatedArguments()); }

std::string RawArguments() {
  const std::string arguments = NulSeparatedArguments();
  const std::size_t afterProgram = arguments.find('\0');
  return afterProgram == std::string::npos ? std::string() : JoinedWithBlanks(arguments.substr(afterProgram + 1));
}

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i > 0) line += ' ';
    line += arguments[i];
  }
  return line;
}

// Each blank separates, so "a  b" gives "a", an empty argument and "b", and joining the pieces
// restores the line. An empty line gives one empty argument.
std::vector<std::string> SplitCommandLine(std::string_view commandLine) {
  std::vector<std::string> arguments;
  for (;;) {
    const std::size_t blank = commandLine.find(' ');
    arguments.emplace_back(commandLine.substr(0, blank));
    if (blank == std::string_view::npos) break;
    commandLine.remove_prefix(blank + 1);
  }
  return arguments;
}

namespace {

// `handed`, when given, becomes the child's descriptor 3; `environment` is the child's.
pid_t Spawn(const std::string& program, std::string_view commandLine, int standardInput, int handed,
            char* const* environment) {
  std::vector<std::string> arguments =
      commandLine.empty() ? std::vector<std::string>{program} : SplitCommandLine(commandLine);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (standardInput >= 0) posix_spawn_file_actions_adddup2(&actions, standardInput, STDIN_FILENO);
  if (handed >= 0) posix_spawn_file_actions_adddup2(&actions, handed, 3);
  posix_spawn_file_actions_addclosefrom_np(&actions, handed >= 0 ? 4 : 3);
  pid_t child = 0;
  const int result = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environment);
  posix_spawn_file_actions_destroy(&actions);
  return result == 0 ? child : 0;
}

}  // namespace

ProcessId StartProcess(const std::string& program, std::string_view commandLine, int standardInput,
                       std::function<void(ProcessId child, int waitStatus)> ended) {
  const pid_t child = Spawn(program, commandLine, standardInput, -1, environ);
  // Nobody waits for the programs we start.
  if (child != 0) ReapWhenItEnds(child, std::move(ended));
  return child;
}

void ReapWhenItEnds(ProcessId child, std::function<void(ProcessId child, int waitStatus)> ended) {
  // A waiter thread keeps it from lingering as a zombie.
  std::thread([child, ended = std::move(ended)] {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (ended) ended(child, status);
  }).detach();
}

ProcessId StartUnreapedProcess(const std::string& program, std::string_view commandLine, int handed,
                               std::string_view environmentEntry) {
  const std::string_view name = environmentEntry.substr(0, environmentEntry.find('=') + 1);
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    if (!std::string_view(*entry).starts_with(name)) entries.emplace_back(*entry);
  }
  entries.emplace_back(environmentEntry);
  std::vector<char*> environment;
  for (std::string& entry : entries) environment.push_back(entry.data());
  environment.push_back(nullptr);
  return Spawn(program, commandLine, -1, handed, environment.data());
}

std::string OwnExecutablePath() {
  char path[PATH_MAX];
  // readlink adds no terminator, so the returned length delimits the path.
  const ssize_t length = readlink(kRunningImagePath, path, sizeof path - 1);
  if (length <= 0) return {};
  std::string own(path, static_cast<std::size_t>(length));
  // The kernel marks a replaced or deleted file so; a file really named so would still exist.
  constexpr std::string_view kDeletedMark = " (deleted)";
  // "/opt/app (deleted)" becomes "/opt/app" when no file exists under the marked name.
  if (own.ends_with(kDeletedMark) && access(own.c_str(), F_OK) != 0) own.resize(own.size() - kDeletedMark.size());
  return own;
}

void NameProcessAfterOwnFile() {
  // The kernel keeps 15 bytes of the name.
  const std::string name = FileNameOf(OwnExecutablePath()).substr(0, 15);
  if (!name.empty()) prctl(PR_SET_NAME, name.c_str());
}

bool IsRunningImage(const std::string& path) {
  struct stat file {}, running {};
  // Device and inode together identify a file, so links to it match as well. If either lookup
  // fails, the answer is false.
  return stat(path.c_str(), &file) == 0 && stat(kRunningImagePath, &running) == 0 &&
         file.st_dev == running.st_dev && file.st_ino == running.st_ino;
}

void ExitProcessNow() {
  // _exit does not flush stdio buffers.
  std::fflush(stderr);
  _exit(0);
}

void DebugTrace(std::string_view line) {
  std::string text(line);
  text += '\n';
  std::fwrite(text.data(), 1, text.size(), stderr);
  std::fflush(stderr);
}

}  // namespace platform
