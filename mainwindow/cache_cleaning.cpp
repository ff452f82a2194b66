#include "mainwindow/cache_cleaning.h"

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "platform/process.h"
#include "platform/web_session.h"
#include "platform/window/ui_thread.h"

namespace {

// The data manager answers within milliseconds; the bound only keeps a stuck browser from
// leaving the overlay up for ever.
constexpr auto kWebsiteDataTimeout = std::chrono::seconds(60);

// Caches only: cookies, local storage, IndexedDB and the rest hold the login and the game's
// progress and settings.
constexpr auto kCaches = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE);

// One request to the website data manager: started and answered on the user-interface thread,
// awaited by the worker. Shared with the request's callback, so a wait that gave up leaves it
// alive until the answer comes.
struct DataManagerAnswer {
  std::mutex mutex;
  std::condition_variable arrived;
  bool done = false;
  bool found = false;          // the cache held at least one record
  std::uint64_t firstSize = 0; // size in bytes of the first record

  void Finish(bool foundData, std::uint64_t size) {
    std::lock_guard<std::mutex> lock(mutex);
    found = foundData;
    firstSize = size;
    done = true;
    arrived.notify_all();
  }
  bool Wait() {
    std::unique_lock<std::mutex> lock(mutex);
    return arrived.wait_for(lock, kWebsiteDataTimeout, [this] { return done; });
  }
};
using AnswerRef = std::shared_ptr<DataManagerAnswer>;

WebKitWebsiteDataManager* DataManager() {
  return webkit_web_context_get_website_data_manager(platform::SharedWebContext());
}

// The cache records; nothing found when no answer came in time.
AnswerRef FetchRecords() {
  auto answer = std::make_shared<DataManagerAnswer>();
  platform::RunOnUiThread([&] {
    webkit_website_data_manager_fetch(
        DataManager(), kCaches, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<AnswerRef> answerRef(static_cast<AnswerRef*>(data));
          GList* records =
              webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
          const std::uint64_t size =
              records == nullptr
                  ? 0
                  : webkit_website_data_get_size(static_cast<WebKitWebsiteData*>(records->data),
                                                 kCaches);
          (*answerRef)->Finish(records != nullptr, size);
          g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
        },
        new AnswerRef(answer));
  });
  if (!answer->Wait()) return std::make_shared<DataManagerAnswer>();
  return answer;
}

void ClearRecords() {
  auto answer = std::make_shared<DataManagerAnswer>();
  platform::RunOnUiThread([&] {
    webkit_website_data_manager_clear(
        DataManager(), kCaches, 0, nullptr,
        [](GObject* source, GAsyncResult* result, gpointer data) {
          std::unique_ptr<AnswerRef> answerRef(static_cast<AnswerRef*>(data));
          webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
          (*answerRef)->Finish(true, 0);
        },
        new AnswerRef(answer));
  });
  answer->Wait();
}

bool IsKept(const char* name) {
  return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0 || g_ascii_strcasecmp(name, "desktop.ini") == 0;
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
  DIR* listing = fdopendir(folderFd);
  if (listing == nullptr) {
    close(folderFd);
    return;
  }
  while (const dirent* entry = readdir(listing)) {
    const char* name = entry->d_name;
    if (IsKept(name)) continue;
    bool isFolder = entry->d_type == DT_DIR;
    if (entry->d_type == DT_UNKNOWN) {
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
  }
  closedir(listing);
}

}  // namespace

bool ClearUrlCache() {
  const AnswerRef records = FetchRecords();
  const std::string size = std::to_string(records->firstSize);
  if (!records->found) {
    platform::DebugTrace("*******第一次查找缓存:未找到缓存。************");
    platform::DebugTrace("*******第二次查找缓存:未找到缓存。************");
    return false;
  }
  platform::DebugTrace("*******第一次查找缓存:缓存大小为:" + size + "。************");
  platform::DebugTrace("*******第二次查找缓存:缓存大小为:" + size + "。************");
  ClearRecords();
  return true;
}

int CleanFolder(const std::string& folder) {
  TraceWalk(folder);
  // The top folder itself may be a link (a cache moved to another disk); only what lies inside is
  // never followed.
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return 0;
  CleanEntries(fd, folder);
  return 1;
}

unsigned CacheCleanThread(platform::WindowHandle mainWindow) {
  ClearUrlCache();
  const std::string folder = platform::WebCacheFolder();
  platform::DebugTrace("临时文件夹路径为:" + folder);
  CleanFolder(folder);
  platform::SendMessage(mainWindow, platform::WM_COMMAND, ID_CACHE_CLEANED, 0);
  return 0;
}

void StartCacheCleanThread(platform::WindowHandle mainWindow) { std::thread(CacheCleanThread, mainWindow).detach(); }
