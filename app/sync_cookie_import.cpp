#include "app/sync_cookie_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/app_paths.h"
#include "gamehost/cookie_line_import.h"
#include "platform/process.h"

namespace {

// More than any cookie line; a bigger file is read no further.
constexpr std::size_t kMaxSyncLineBytes = 64 * 1024;

// The first line of the sync file, which is then deleted. The temporary folder is shared by
// every user of the machine, so the file is read only when it is a regular file of our own
// and not a link; anything else is left alone. A second name for the file means that another
// user may have linked one of ours there, where the kernel lets hard links to others' files be
// made: its first line would be taken for cookies.
std::string TakeSyncLine(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::getuid()) {
    ::close(fd);
    return {};
  }
  if (info.st_nlink != 1) {
    ::close(fd);
    platform::DebugTrace("veltrisk: sync file " + path + " has " + std::to_string(info.st_nlink) +
                         " links, not imported");
    return {};
  }
  std::string content(kMaxSyncLineBytes, '\0');
  std::size_t filled = 0;
  while (filled < content.size()) {
    const ssize_t got = ::read(fd, content.data() + filled, content.size() - filled);
    if (got <= 0) break;
    filled += static_cast<std::size_t>(got);
    if (content.find('\n') < filled) break;
  }
  ::close(fd);
  ::unlink(path.c_str());
  content.resize(filled);
  std::string line = content.substr(0, content.find('\n'));
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

}  // namespace

std::string TakeSyncCookieLine() { return TakeSyncLine(SyncFilePath()); }

void ImportSyncCookiesFrom(const std::string& syncFilePath, const std::string& siteAddress) {
  ImportCookieLine(siteAddress, TakeSyncLine(syncFilePath));
}
