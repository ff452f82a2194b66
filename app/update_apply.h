#pragma once

#include <string>

// The update-apply role: a downloaded build copies itself over the installed executable named on
// its command line ("-d <target>") and starts it. True once the replaced program runs: this
// process must then end at once. False when the copy failed or the replaced program could not be
// started (both logged); the caller then goes on as a launcher.
bool ApplyUpdate(const std::string& commandLine);
