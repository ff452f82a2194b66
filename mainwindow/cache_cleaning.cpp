#include "mainwindow/cache_cleaning.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <glib.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "base/app_paths.h"
#include "platform/files.h"
#include "platform/process.h"

namespace {

bool IsKept(const char* name) {
  return g_ascii_strcasecmp(name, "desktop.ini") == 0;
}

void TraceWalk(const std::string& folder) { platform::DebugTrace("开始清理" + folder + "文件夹"); }

void CleanEntries(int folderFd, const std::string& folder);

// A folder below `parentFd`, opened without following a link, emptied and then removed.
void CleanSubFolder(int parentFd, const char* name, const std::string& path) {
  TraceWalk(path);
  const int fd = openat(parentFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd >= 0) {
    // A folder without write permission keeps its entries: lift it, as the read-only flag is lifted.
    struct stat status{};
    if (fstat(fd, &status) == 0 && (status.st_mode & S_IWUSR) == 0) fchmod(fd, (status.st_mode & 07777) | S_IWUSR);
    CleanEntries(fd, path);
  }
  unlinkat(parentFd, name, AT_REMOVEDIR);
}

// Takes the descriptor over and closes it.
void CleanEntries(int folderFd, const std::string& folder) {
  platform::ForEachFolderEntry(folderFd, [&](const dirent& entry) {
    const char* name = entry.d_name;
    if (IsKept(name)) return true;
    bool isFolder = entry.d_type == DT_DIR;
    if (entry.d_type == DT_UNKNOWN) {
      struct stat status{};
      isFolder = fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(status.st_mode);
    }
    if (isFolder) {
      CleanSubFolder(folderFd, name, folder + "/" + name);
    } else if (unlinkat(folderFd, name, 0) == 0) {
      // A symbolic link goes this way too: unlinking removes the link, never what it points at.
      TraceWalk(name);
    } else {
      const int error = errno;  // before any allocation below can touch it
      platform::DebugTrace(std::string("***********删除文件:") + name + "失败，错误代码:" + std::to_string(error) +
                           "******************");
    }
    return true;
  });
}

// The web session is the game host's: so are its caches.
void ClearGameHostCaches(const std::function<bool()>& clearGameCaches) {
  if (!clearGameCaches) {
    platform::DebugTrace("*******游戏进程:没有游戏窗口，不需清理。************");
  } else if (clearGameCaches()) {
    platform::DebugTrace("*******游戏进程:缓存已清理。************");
  } else {
    platform::DebugTrace("*******游戏进程:未能清理缓存。************");
  }
}

void CacheCleanThread(const std::function<bool()>& clearGameCaches, const std::function<void()>& cleaned) {
  ClearGameHostCaches(clearGameCaches);
  const std::string folder = WebCacheFolder();
  platform::DebugTrace("临时文件夹路径为:" + folder);
  CleanFolder(folder);
  cleaned();
}

}  // namespace

bool CleanFolder(const std::string& folder) {
  TraceWalk(folder);
  // The top folder itself may be a link (a cache moved to another disk); only what lies inside is
  // never followed.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  CleanEntries(fd, folder);
  return true;
}

void StartCacheCleanThread(std::function<bool()> clearGameCaches, std::function<void()> cleaned) {
  std::thread(CacheCleanThread, std::move(clearGameCaches), std::move(cleaned)).detach();
}
