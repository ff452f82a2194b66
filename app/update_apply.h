#pragma once

#include <string>

// The update-apply role: a downloaded build copies itself over the installed executable named on
// its command line ("-d <target>"), starts it and ends. Returns only when nothing was applied.
void ApplyUpdate(const std::string& commandLine);
