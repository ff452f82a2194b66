#include "platform/engine/web_sandbox.h"

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <future>
#include <spawn.h>
#include <string>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <utility>
#include <webkit2/webkit2.h>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {

namespace {

// The engine runs this bwrap (its path is built into the engine).
constexpr const char* kBubblewrap = "/usr/bin/bwrap";
// The engine reads it so: set to anything but "0", the sandbox is off.
constexpr const char* kEnginesOffSwitch = "WEBKIT_DISABLE_SANDBOX_THIS_IS_DANGEROUS";
// bwrap answers within milliseconds; one that hangs holds the start no longer than this.
constexpr std::chrono::seconds kCheckBound{5};

bool TurnedOffDeliberately() {
  const char* off = std::getenv(kEnginesOffSwitch);
  return off != nullptr && std::strcmp(off, "0") != 0;
}

// Why the sandbox cannot be made here; empty when it can.
using Obstacle = std::string;

// bwrap making the namespaces the engine asks of it for a web process, around a program that does
// nothing. What stops it is the first line of its complaint.
Obstacle TryBubblewrap() {
  int complaint[2];
  if (::pipe2(complaint, O_CLOEXEC) != 0) return std::string("no pipe for bwrap: ") + std::strerror(errno);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, complaint[1], STDERR_FILENO);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  const char* argv[] = {kBubblewrap, "--unshare-all", "--die-with-parent", "--ro-bind", "/", "/",
                        "--proc",    "/proc",         "--dev",             "/dev",      "true", nullptr};
  // bwrap needs no environment, and the user-interface thread may change this process's meanwhile.
  char* environment[] = {nullptr};
  pid_t child = 0;
  const int started = ::posix_spawn(&child, kBubblewrap, &actions, nullptr, const_cast<char**>(argv), environment);
  posix_spawn_file_actions_destroy(&actions);
  ::close(complaint[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; started == 0 && (got = ReadRetrying(complaint[0], buffer, sizeof buffer)) > 0;) {
    said.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(complaint[0]);
  if (started != 0) return std::string(kBubblewrap) + " cannot be started: " + std::strerror(started);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
  if (const std::string line = said.substr(0, said.find('\n')); !line.empty()) return line;
  return WIFSIGNALED(status) ? "bwrap ended by signal " + std::to_string(WTERMSIG(status))
                             : "bwrap ended with status " + std::to_string(WEXITSTATUS(status));
}

// Its thread is left to itself: a bwrap that hangs must not hold the process's end either.
std::shared_future<Obstacle>& Check() {
  static std::shared_future<Obstacle> check = [] {
    std::promise<Obstacle> answer;
    std::shared_future<Obstacle> answered = answer.get_future().share();
    std::thread([answer = std::move(answer)]() mutable { answer.set_value(TryBubblewrap()); }).detach();
    return answered;
  }();
  return check;
}

Obstacle WhyNotHere() {
  if (TurnedOffDeliberately()) return std::string(kEnginesOffSwitch) + " is set";
  if (Check().wait_for(kCheckBound) != std::future_status::ready) return "bwrap did not answer";
  return Check().get();
}

// The engine gives the sandbox the folder of the media framework's registry, which it finds in
// GST_REGISTRY; without that variable it gives the user's whole cache folder instead. So the
// variable names the registry's usual place (or the one GST_REGISTRY_1_0 names), a folder made
// for it when missing, or the registry could never be kept.
void KeepTheUsersCacheOutOfTheSandbox() {
  if (std::getenv("GST_REGISTRY") != nullptr) return;
  std::string registry;
  if (const char* chosen = std::getenv("GST_REGISTRY_1_0"); chosen != nullptr) {
    registry = chosen;
  } else {
    utsname machine {};
    uname(&machine);
    registry = std::string(g_get_user_cache_dir()) + "/gstreamer-1.0/registry." + machine.machine + ".bin";
  }
  g_mkdir_with_parents(registry.substr(0, registry.rfind('/')).c_str(), 0700);
  setenv("GST_REGISTRY", registry.c_str(), 1);
}

}  // namespace

void BeginWebSandboxCheck() {
  if (!TurnedOffDeliberately()) Check();
}

void UseWebSandboxWherePossible(WebKitWebContext* context) {
  const Obstacle obstacle = WhyNotHere();
  if (obstacle.empty()) {
    KeepTheUsersCacheOutOfTheSandbox();
    webkit_web_context_set_sandbox_enabled(context, TRUE);
    return;
  }
  static bool said = false;
  if (!std::exchange(said, true)) {
    DebugTrace("veltrisk: pages run without the browser engine's sandbox: " + obstacle);
  }
}

}  // namespace platform
