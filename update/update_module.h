#pragma once
// The update object of one check: where a new build is downloaded to, which file it replaces,
// and what the version service answered.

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

// A build is downloaded to the temporary update build (app_paths.h) and replaces the installed
// executable.
class CUpdateModule {
 public:
  // Makes the cache folder when it is missing and deletes a build left there by an earlier check.
  CUpdateModule();

  // Asks the version service; true when it named a new build, whose address is then in
  // m_strReply.
  bool CheckVersion(const std::string& baseAddress, const std::string& pathAndQuery,
                    const std::string& version);

  // GET of m_strQueryUrl: the reply body, or the empty text on any failure.
  std::string HttpGetText();

  // Downloads, checks and hands over the build at `address`, the service's reply as received.
  // Returns only when that failed; on success the process ends in the hand-over. Only a build
  // signed by the running build's signer and of a higher version is handed over.
  void DownloadUpdate(const std::string& address, const DownloadProgress& progress = {},
                      std::chrono::milliseconds deadline = kDownloadDeadline);

  std::string m_strQueryUrl;
  std::string m_strReply;
};
