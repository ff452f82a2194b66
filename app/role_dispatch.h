#pragma once
// The roles' dispatch: the common start of every process, then the role its command line asks for
// (launch_arguments.h), run to its end. The one place that ends a process: normally, once the web
// session has written out what the pages saved, or at once where a new build takes over.

#include <string>

// Runs the role of `commandLine` (the process's raw command line); the process's exit status.
int RunRole(const std::string& commandLine);
