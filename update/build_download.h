#pragma once
// The download of a newer build into the temporary update build (base/app_paths.h), and the
// checks it must pass before it may replace the installed executable. Every step is logged.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// Builds are a few megabytes; a download announced as longer than this is refused.
inline constexpr std::int64_t kBuildSizeLimit = 256 * 1024 * 1024;
// A download that has not finished after this long is given up, however steadily it trickles.
inline constexpr std::chrono::minutes kDownloadDeadline{10};

// Bytes of the build in the download file so far, and the announced total; called after every
// piece, on the thread that downloads.
using DownloadProgress = std::function<void(std::int64_t received, std::int64_t total)>;

// Makes the cache folder when it is missing and deletes a build left there by an earlier check,
// unless it is the running program (a launcher whose hand-over to it failed).
void PrepareBuildDownload();

// Downloads the build at `address` (the version service's reply as received) and checks it. True
// when the temporary update build is then whole, a build the running one trusts (build_trust.h),
// and of a higher version than the running build. A build that a check refuses is deleted; one
// that did not arrive whole stays for the next check to delete, unless `stop` was raised: a
// download dropped that way ends within about a second and leaves nothing.
bool DownloadNewBuild(const std::string& address, const DownloadProgress& progress = {},
                      std::chrono::milliseconds deadline = kDownloadDeadline,
                      const std::atomic<bool>* stop = nullptr);
