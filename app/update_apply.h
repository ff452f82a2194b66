#pragma once

#include <string>

// The update-apply role: a downloaded build copies itself over the installed executable named on
// its command line ("-d <target>"), starts it and ends. Returns when the copy failed or the
// replaced program could not be started; the caller then goes on as a launcher.
void ApplyUpdate(const std::string& commandLine);
