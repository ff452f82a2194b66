#include "platform/start_report.h"

#include <cerrno>
#include <cstdlib>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>


namespace platform {

namespace {

constexpr char kReportVariable[] = "VELTRISK_START_REPORT";
constexpr int kChildsReport = 3;
// A child whose report ended has ended or is about to: its status is waited for this long.
constexpr std::chrono::seconds kEndAfterClosedReport{5};

int takenReport = -1;

using Clock = std::chrono::steady_clock;

int MillisecondsLeft(Clock::time_point until) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

// The child's status once it has ended, at most `bound` from now.
bool WaitForEnd(ProcessId child, std::chrono::milliseconds bound, int& status) {
  const Clock::time_point until = Clock::now() + bound;
  for (;;) {
    const pid_t ended = waitpid(child, &status, WNOHANG);
    if (ended == child) return true;
    if (ended < 0 && errno != EINTR) return false;
    if (Clock::now() >= until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
}

// Reads the report until `stage` comes (true) or the report ends or the time is up (false;
// `ended` tells which).
bool ReadUntilStage(int report, StartStage stage, Clock::time_point until, bool& ended) {
  ended = false;
  for (;;) {
    pollfd readable{report, POLLIN, 0};
    const int ready = poll(&readable, 1, MillisecondsLeft(until));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return false;
    char bytes[16];
    const ssize_t got = recv(report, bytes, sizeof bytes, 0);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended = true;
      return false;
    }
    for (ssize_t i = 0; i < got; ++i) {
      if (bytes[i] == static_cast<char>(stage)) return true;
    }
  }
}

}  // namespace

ReportingChild StartReportingProcess(const std::string& program, std::string_view commandLine) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return {};
  const ProcessId child = StartUnreapedProcess(program, commandLine, ends[1],
                                               std::string(kReportVariable) + "=" + std::to_string(kChildsReport));
  close(ends[1]);
  if (child == 0) {
    close(ends[0]);
    return {};
  }
  return {child, ends[0]};
}

StartWait WaitForStartStage(ReportingChild& child, StartStage stage, std::chrono::milliseconds bound) {
  bool ended = false;
  const bool reached = ReadUntilStage(child.report, stage, Clock::now() + bound, ended);
  close(child.report);
  child.report = -1;
  StartWait wait;
  if (reached) {
    ReapWhenItEnds(child.process);
    wait.outcome = StartWait::Outcome::kReached;
    return wait;
  }
  if (ended && WaitForEnd(child.process, kEndAfterClosedReport, wait.waitStatus)) {
    wait.outcome = StartWait::Outcome::kEnded;
    return wait;
  }
  // Silent, or it closed its report and lives on: either way it is not the program it should be.
  kill(child.process, SIGKILL);
  while (waitpid(child.process, &wait.waitStatus, 0) < 0 && errno == EINTR) {
  }
  wait.outcome = StartWait::Outcome::kSilent;
  return wait;
}

std::string DescribeProcessEnd(int waitStatus) {
  if (WIFEXITED(waitStatus)) return "exit status " + std::to_string(WEXITSTATUS(waitStatus));
  if (WIFSIGNALED(waitStatus)) return "signal " + std::to_string(WTERMSIG(waitStatus));
  return "wait status " + std::to_string(waitStatus);
}

void TakeStartReport() {
  const char* named = std::getenv(kReportVariable);
  if (named == nullptr) return;
  const bool ours = std::string_view(named) == std::to_string(kChildsReport);
  unsetenv(kReportVariable);
  struct stat info {};
  // Only a socket at the named descriptor is a report: anything else there is not ours to write to.
  if (!ours || fstat(kChildsReport, &info) != 0 || !S_ISSOCK(info.st_mode)) return;
  fcntl(kChildsReport, F_SETFD, FD_CLOEXEC);
  takenReport = kChildsReport;
}

void ReportStartStage(StartStage stage) {
  if (takenReport < 0) return;
  const char byte = static_cast<char>(stage);
  send(takenReport, &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT);
  if (stage == StartStage::kFirstWindow) {
    close(takenReport);
    takenReport = -1;
  }
}

}  // namespace platform
