// Cleaning the browser cache for real: a logged-in session of the simulator, a big cache folder
// with the entries that must stay, and the worker reporting back to a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>
#include <webkit2/webkit2.h>

#include "base/app_paths.h"
#include "gamehost/session_caches.h"
#include "mainwindow/cache_cleaning.h"
#include "platform/engine/cookie_store.h"
#include "platform/main_loop_wait.h"
#include "platform/engine/web_session.h"
#include "platform/engine/web_view.h"
#include "platform/window/ui_thread.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/simulator.h"
#include "tests/support/temp_home.h"

namespace fs = std::filesystem;
using gui_test::PumpUntil;
using testing_support::MakeFolders;
using testing_support::PathExists;
using testing_support::ProcessHome;
using testing_support::ReadFile;
using testing_support::WriteFile;

namespace {

// Stands in for the main window: counts the worker's reports, which must reach it on the
// user-interface thread.
struct CleaningReceiver {
  int cleaned = 0;
  int elsewhere = 0;
  platform::UiCallback report{[this] {
    ++cleaned;
    if (!platform::IsUiThread()) ++elsewhere;
  }};
};

// Every entry below `folder`, with the file it is: one the browser writes anew is another file.
std::map<std::string, ino_t> FilesOf(const std::string& folder) {
  std::map<std::string, ino_t> files;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    struct stat status{};
    if (lstat(entry.path().c_str(), &status) == 0) files[fs::relative(entry.path(), folder).string()] = status.st_ino;
  }
  return files;
}

// Every path below `folder`, relative to it, without following links.
std::set<std::string> TreeOf(const std::string& folder) {
  std::set<std::string> paths;
  for (const auto& [path, file] : FilesOf(folder)) paths.insert(path);
  return paths;
}

// What is left below `folder` of the entries that were there `before`. The browser writes its disk
// cache a little after each load, and one more record of its that lands after the cleaning is new
// content, not a leftover; nor are the folders that hold only such new records.
std::set<std::string> LeftOf(const std::map<std::string, ino_t>& before, const std::string& folder) {
  std::set<std::string> left;
  std::vector<std::string> added;
  for (const auto& [path, file] : FilesOf(folder)) {
    const auto was = before.find(path);
    if (was != before.end() && was->second == file) {
      left.insert(path);
    } else {
      added.push_back(path);
    }
  }
  std::erase_if(left, [&](const std::string& path) {
    return std::any_of(added.begin(), added.end(), [&](const std::string& newer) { return newer.starts_with(path + "/"); });
  });
  return left;
}

std::string OutsideFolder() { return ProcessHome().root() + "/outside"; }

// 10 x 10 folders of 100 files each, and beside them what the cleaning must handle with care:
// read-only entries, desktop.ini in several spellings, links out of the folder.
void PlantCacheTree(const std::string& cache, int filesPerFolder) {
  for (int top = 0; top < 10; ++top) {
    for (int sub = 0; sub < 10; ++sub) {
      const std::string folder = cache + "/d" + std::to_string(top) + "/s" + std::to_string(sub);
      MakeFolders(folder);
      for (int file = 0; file < filesPerFolder; ++file) WriteFile(folder + "/f" + std::to_string(file), "cached");
    }
  }
  WriteFile(cache + "/d0/readonly.bin", "r");
  chmod((cache + "/d0/readonly.bin").c_str(), 0444);
  MakeFolders(cache + "/locked");
  WriteFile(cache + "/locked/inner.bin", "x");
  chmod((cache + "/locked").c_str(), 0555);
  WriteFile(cache + "/desktop.ini", "[.ShellClassInfo]");
  WriteFile(cache + "/d3/s4/DeskTop.INI", "kept");
  WriteFile(cache + "/d7/DESKTOP.ini", "kept");
  WriteFile(cache + "/d7/desktop.ini.bak", "not kept");

  MakeFolders(OutsideFolder() + "/sub");
  WriteFile(OutsideFolder() + "/a.txt", "outside");
  WriteFile(OutsideFolder() + "/sub/b.txt", "outside");
  fs::create_directory_symlink(OutsideFolder(), cache + "/outside-link");
  fs::create_symlink(OutsideFolder() + "/a.txt", cache + "/d1/file-link");
  fs::create_symlink(cache + "/gone", cache + "/d2/dangling-link");
}

const std::set<std::string> kKeptTree{"desktop.ini", "d3", "d3/s4", "d3/s4/DeskTop.INI", "d7", "d7/DESKTOP.ini"};

void ExpectOutsideUntouched() {
  EXPECT_EQ(ReadFile(OutsideFolder() + "/a.txt"), "outside");
  EXPECT_EQ(ReadFile(OutsideFolder() + "/sub/b.txt"), "outside");
}

bool LoadUntil(const std::function<bool()>& done) { return platform::RunMainContextUntil(done, 30000); }

// Logs in on the simulator's page with the shared session, lands on the game page (whose static
// parts go into the disk cache) and leaves something in the page's local storage.
void LogInOnSimulator(const testing_support::Simulator& simulator) {
  GtkWidget* window = gtk_offscreen_window_new();
  platform::WebView page({"", ""});
  gtk_container_add(GTK_CONTAINER(window), page.widget());
  gtk_widget_show_all(window);
  WebKitWebView* web = page.engineView();
  const auto loaded = [web] { return !webkit_web_view_is_loading(web); };

  webkit_web_view_load_uri(web, (simulator.base() + "/client/gamecode/veltris/").c_str());
  ASSERT_TRUE(LoadUntil([&] { return webkit_web_view_get_uri(web) && loaded(); }));
  webkit_web_view_evaluate_javascript(web,
                                      "document.getElementById('account').value='player1';"
                                      "document.getElementById('password').value='secret';"
                                      "document.querySelector('form').submit();",
                                      -1, nullptr, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(LoadUntil([&] {
    return std::string(webkit_web_view_get_uri(web)).find("play_gamecode") != std::string::npos && loaded();
  }));
  ASSERT_TRUE(gui_test::RunScriptUntilAnswered(web, "localStorage.setItem('progress', 'level 7'); true", 30000));
  gtk_widget_destroy(window);
}

constexpr auto kCaches = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE);

// How many records of website data of these kinds the shared session holds.
int Records(WebKitWebsiteDataTypes types) {
  int count = -1;
  webkit_website_data_manager_fetch(
      webkit_web_context_get_website_data_manager(platform::SharedWebContext()), types, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer answer) {
        GList* records =
            webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
        *static_cast<int*>(answer) = static_cast<int>(g_list_length(records));
        g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
      },
      &count);
  platform::RunMainContextUntil([&] { return count >= 0; }, 30000);
  return count;
}

// The records of the browser's disk cache: one file per cached address (large bodies add a blob).
int CachedResources() {
  int records = 0;
  const std::string cache = WebCacheFolder() + "/WebKitCache";
  if (!fs::exists(cache)) return 0;
  for (const auto& entry : fs::recursive_directory_iterator(cache)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().parent_path().filename() == "Resource" && !name.ends_with("-blob")) ++records;
  }
  return records;
}

// The addresses the simulator answered with 200 to a GET: the ones the disk cache keeps.
int LoadedAddresses(const testing_support::Simulator& simulator) {
  std::set<std::string> addresses;
  const std::string log = simulator.Log();
  for (std::size_t at = log.find("\"GET "); at != std::string::npos; at = log.find("\"GET ", at + 1)) {
    const std::size_t end = log.find('\n', at);
    const std::string line = log.substr(at, end - at);
    if (line.find("HTTP/1.1\" 200") != std::string::npos) addresses.insert(line.substr(0, line.find(' ', 5)));
  }
  return static_cast<int>(addresses.size());
}

class CacheCleaning : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
  }
  void TearDown() override { EXPECT_EQ(receiver_.elsewhere, 0); }
  CleaningReceiver receiver_;
};

}  // namespace

TEST_F(CacheCleaning, EmptiesCacheAndFolderButKeepsCookiesSavedDataDesktopIniAndEverythingOutside) {
  testing_support::Simulator simulator;
  LogInOnSimulator(simulator);
  ASSERT_NE(platform::CookiesForAddress(simulator.base() + "/").find("nurvo_session="), std::string::npos);
  // The page's save reaches the network process from its web process, the question from this one:
  // on a busy machine the question can come first.
  ASSERT_TRUE(PumpUntil([&] { return Records(WEBKIT_WEBSITE_DATA_LOCAL_STORAGE) > 0; }));
  // The browser writes its disk cache a little after each load; a write that lands after the
  // cleaning would be new content, not a leftover.
  ASSERT_TRUE(PumpUntil([&] { return CachedResources() == LoadedAddresses(simulator); }))
      << CachedResources() << " of " << LoadedAddresses(simulator);
  ASSERT_GT(Records(kCaches), 0);

  const std::string cache = WebCacheFolder();
  PlantCacheTree(cache, 100);
  const std::map<std::string, ino_t> before = FilesOf(cache);

  testing::internal::CaptureStderr();
  StartCacheCleanThread(ClearSessionCaches, receiver_.report.Caller());
  const bool reported = PumpUntil([&] { return receiver_.cleaned == 1; }, 300000);
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(reported);

  EXPECT_EQ(LeftOf(before, cache), kKeptTree);
  ExpectOutsideUntouched();
  EXPECT_EQ(Records(kCaches), 0);
  // A game's progress and settings are not a cache.
  EXPECT_GT(Records(WEBKIT_WEBSITE_DATA_LOCAL_STORAGE), 0);
  EXPECT_NE(platform::CookiesForAddress(simulator.base() + "/").find("nurvo_session="), std::string::npos);

  EXPECT_NE(trace.find("*******第一次查找缓存:缓存大小为:"), std::string::npos) << trace.substr(0, 2000);
  EXPECT_NE(trace.find("*******第二次查找缓存:缓存大小为:"), std::string::npos);
  EXPECT_NE(trace.find("临时文件夹路径为:" + cache + "\n"), std::string::npos);
  EXPECT_NE(trace.find("开始清理" + cache + "文件夹\n"), std::string::npos);
  EXPECT_NE(trace.find("开始清理" + cache + "/d3/s4文件夹\n"), std::string::npos);
  // A deleted file is named without its folder.
  EXPECT_NE(trace.find("\n开始清理readonly.bin文件夹\n"), std::string::npos);
  EXPECT_EQ(trace.find("删除文件:"), std::string::npos);
}

TEST_F(CacheCleaning, WithNothingCachedTheWorkerStillReports) {
  testing::internal::CaptureStderr();
  StartCacheCleanThread(ClearSessionCaches, receiver_.report.Caller());
  const bool reported = PumpUntil([&] { return receiver_.cleaned == 1; });
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(reported);
  EXPECT_NE(trace.find("*******第一次查找缓存:未找到缓存。************\n"
                       "*******第二次查找缓存:未找到缓存。************\n"),
            std::string::npos)
      << trace;
  EXPECT_NE(trace.find("临时文件夹路径为:" + WebCacheFolder()), std::string::npos);
}

TEST_F(CacheCleaning, TwoCleaningsAtOnceBothReportAndLeaveOnlyWhatIsKept) {
  const std::string cache = WebCacheFolder();
  PlantCacheTree(cache, 30);
  testing::internal::CaptureStderr();
  StartCacheCleanThread(ClearSessionCaches, receiver_.report.Caller());
  StartCacheCleanThread(ClearSessionCaches, receiver_.report.Caller());
  const bool reported = PumpUntil([&] { return receiver_.cleaned == 2; }, 300000);
  testing::internal::GetCapturedStderr();
  ASSERT_TRUE(reported);
  EXPECT_EQ(TreeOf(cache), kKeptTree);
  ExpectOutsideUntouched();
}
