#pragma once
// One whole self-update check, as a launcher runs it once per start.

#include "update/build_download.h"
#include "update/update_check_drop.h"

enum class UpdateOutcome {
  kNoUpdate,         // nothing to take, or taking it failed (logged): the launcher goes on
  kNewBuildStarted,  // the new build runs as update-apply: this process must end at once
};

// Trims the log, asks the version service and, when it names a newer build, downloads and checks
// it and starts it with "-d <installed executable>" to replace the installed program. Returns at
// once, with a log line, while another launcher updates. Blocks while it runs; `progress` hears of
// a build download's bytes on the calling thread. Once `drop` is dropped (from another thread),
// the question or download under way ends within about a second and no new build is started.
UpdateOutcome RunUpdateCheck(UpdateCheckDrop& drop, const DownloadProgress& progress = {});
