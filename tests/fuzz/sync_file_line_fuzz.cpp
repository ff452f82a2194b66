// Any sync file: its first line becomes cookies, each a trimmed piece of that line between ";",
// and the file is gone afterwards. The cookie store is this program's stand-in for the shared
// one, which holds "a=1" for the site.
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/sync_cookie_import.h"
#include "base/platform_sites.h"
#include "platform/engine/cookie_store.h"

namespace {

std::vector<std::string> g_set;
std::string g_syncFile;

}  // namespace

namespace platform {

std::string CookiesForAddress(const std::string&) { return "a=1"; }
bool SetCookie(const std::string&, std::string_view cookie) {
  g_set.emplace_back(cookie);
  return true;
}

}  // namespace platform

std::string SyncFilePath() { return g_syncFile; }
std::string GameSiteAddress() { return "http://127.0.0.1/"; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (g_syncFile.empty()) g_syncFile = std::string(P_tmpdir) + "/sync-fuzz-" + std::to_string(getpid()) + ".tmp";
  const int fd = open(g_syncFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0 || write(fd, data, size) != static_cast<ssize_t>(size)) std::abort();
  close(fd);
  g_set.clear();
  ImportSyncCookiesFrom(g_syncFile, "http://127.0.0.1/");
  if (access(g_syncFile.c_str(), F_OK) == 0) std::abort();
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string line = text.substr(0, text.find('\n'));
  for (const std::string& cookie : g_set) {
    if (cookie.find(';') != std::string::npos || cookie.find('\n') != std::string::npos ||
        line.find(cookie) == std::string::npos) {
      std::abort();
    }
  }
  return 0;
}
