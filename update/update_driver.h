#pragma once
// One whole self-update check, and the hand-over of a new build to the update-apply role.

#include <string>

// Trims the log, asks the version service and, when it names a new build, downloads, checks and
// hands it over (the process then ends). Returns when there was no update or it failed.
void RunUpdateCheck();

// Starts the downloaded build with "-d " + target and ends this process with status 0. Returns
// only when the build could not be started (logged), so the caller can go on.
void LaunchUpdateApply(const std::string& tempPath, const std::string& targetPath);
