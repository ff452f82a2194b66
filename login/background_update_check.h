#pragma once
// The update check run beside the user-interface thread. The caller still waits for it, as for
// any synchronous call, but the main context keeps running meanwhile: windows paint, answer the
// window manager and show progress.

#include <cstdint>
#include <functional>

#include "update/update_check.h"

// `onProgress` runs on the user-interface thread with the bytes of a build download so far and
// the announced total; progress that arrives faster than it is shown is merged, the newest wins.
UpdateOutcome RunUpdateCheckBesideUi(const std::function<void(std::int64_t received, std::int64_t total)>& onProgress);
