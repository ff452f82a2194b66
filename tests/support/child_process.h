#pragma once
// A real process of the program (or any program) started by a test, with its standard output and
// error captured to files, waited for with a bound.

#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testing_support {

class ChildProcess {
 public:
  // argv[0] is given separately from the program, so a test can start a line such as "-d".
  // `standardInput`, when given, is the child's standard input in place of /dev/null.
  ChildProcess(const std::string& program, const std::vector<std::string>& argv, int standardInput = -1);
  ~ChildProcess();  // kills the process group if still running
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }
  // The exit status, or nothing when it did not end within `timeoutMs` (or died of a signal: -signal).
  std::optional<int> WaitForExit(int timeoutMs);
  bool Running();
  void Kill();

  std::string Stdout() const;
  std::string Stderr() const;
  // Waits until standard error holds `text`; false after `timeoutMs`.
  bool WaitForStderr(const std::string& text, int timeoutMs);

 private:
  pid_t pid_ = -1;
  std::optional<int> status_;
  std::string stdoutPath_;
  std::string stderrPath_;
};

// Runs a program to its end (bounded) and returns its exit status; output goes to `output`.
int RunToEnd(const std::vector<std::string>& argv, std::string* output = nullptr, int timeoutMs = 60000);

// The built program and tools.
std::string VeltriskExe();
std::string ResourceTool();
std::string SourceDir();

}  // namespace testing_support
