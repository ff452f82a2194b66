#pragma once
// Processes as the program's roles see them: one raw command line per process, and starting a
// program with such a line. A line is the argument vector joined by single blanks, and starting a
// program splits its line on single blanks, so the two are exact inverses and every start-up rule
// can work on the unsplit line.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// This process's arguments joined by single blanks, argument 0 included.
std::string RawCommandLine();

// The same without argument 0: what follows the program's name, empty when nothing does.
std::string RawArguments();

std::string JoinCommandLine(const std::vector<std::string>& arguments);
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

using ProcessId = int;

// Starts `program` with the arguments split from `commandLine`; an empty line starts it with
// the program path as its only argument. No shell is involved, descriptors other than the
// standard three are not inherited, and the child is reaped when it ends. `standardInput`, when
// given, becomes the child's standard input in place of this process's. The child's process id,
// 0 when the start failed.
// `ended`, when given, hears how the child ended (its wait status), on the reaping thread.
ProcessId StartProcess(const std::string& program, std::string_view commandLine, int standardInput = -1,
                       std::function<void(ProcessId child, int waitStatus)> ended = {});

// Reaps the child `child` once it ends, on a thread of its own; nothing waits for it but `ended`.
void ReapWhenItEnds(ProcessId child, std::function<void(ProcessId child, int waitStatus)> ended = {});

// As StartProcess, with `handed` as the child's descriptor 3 and `environmentEntry` ("NAME=value")
// in its environment in place of any entry of that name. The child is not reaped: the caller
// waits for it.
ProcessId StartUnreapedProcess(const std::string& program, std::string_view commandLine, int handed,
                               std::string_view environmentEntry);

// Opens the running program's own file, and starts it again, also after the file at its path was
// replaced or deleted (an update by another launcher, a package manager). Read and start the
// running program through this, never through OwnExecutablePath().
inline constexpr const char* kRunningImagePath = "/proc/self/exe";

// Full path the running executable was started from: what the program is called and where it is
// installed. After the file there was replaced or deleted, the path still names that place
// (without the kernel's " (deleted)" mark), but no longer the running program.
std::string OwnExecutablePath();

// Gives the process the name of its own file in process lists (ps, top, the desktop's task
// manager). Started through kRunningImagePath, it would otherwise be listed as "exe".
void NameProcessAfterOwnFile();

// Whether `path` is the running program's own file (same file, not merely the same name).
bool IsRunningImage(const std::string& path);

// Ends the process at once with status 0: no destructors, no exit handlers.
[[noreturn]] void ExitProcessNow();

// One line on the debug channel (standard error).
void DebugTrace(std::string_view line);

}  // namespace platform
