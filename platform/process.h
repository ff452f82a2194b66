#pragma once
// Processes as the program's roles see them: one raw command line per process, and starting a
// program with such a line. A line is the argument vector joined by single blanks, and starting a
// program splits its line on single blanks, so the two are exact inverses and every start-up rule
// can work on the unsplit line.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// This process's arguments joined by single blanks, argument 0 included.
std::string RawCommandLine();

std::string JoinCommandLine(const std::vector<std::string>& arguments);
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// Starts `program` with the arguments split from `commandLine`; an empty line starts it with
// the program path as its only argument. No shell is involved, descriptors other than the
// standard three are not inherited, and the child is reaped when it ends. False when the
// start failed.
bool StartProcess(const std::string& program, std::string_view commandLine);

// Full path of the running executable.
std::string OwnExecutablePath();

// Ends the process at once with status 0: no destructors, no exit handlers.
[[noreturn]] void ExitProcessNow();

// One line on the debug channel (standard error).
void DebugTrace(std::string_view line);

}  // namespace platform
