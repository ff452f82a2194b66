#pragma once
// The update check run beside the user-interface thread. The caller still waits for it, as for
// any synchronous call, but the main context keeps running meanwhile: windows paint, answer the
// window manager and show progress. When the check hands over to a new build, the process ends
// from the check's thread and this never returns.

#include <cstdint>
#include <functional>

// `onProgress` runs on the user-interface thread with the bytes of a build download so far and
// the announced total; progress that arrives faster than it is shown is merged, the newest wins.
void RunUpdateCheckBesideUi(const std::function<void(std::int64_t received, std::int64_t total)>& onProgress);
