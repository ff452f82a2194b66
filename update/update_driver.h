#pragma once
// One whole self-update check, and the hand-over of a new build to the update-apply role.

#include <string>

#include "update/update_module.h"

// Trims the log, asks the version service and, when it names a new build, downloads, checks and
// hands it over (the process then ends). Returns when there was no update or it failed, and at
// once, with a log line, while another launcher updates. Blocks while it runs; `progress` hears
// of a build download's bytes on the calling thread.
void RunUpdateCheck(const DownloadProgress& progress = {});

// Starts the downloaded build with "-d " + target and ends this process with status 0. Returns
// only when the build could not be started (logged), so the caller can go on.
void LaunchUpdateApply(const std::string& tempPath, const std::string& targetPath);
