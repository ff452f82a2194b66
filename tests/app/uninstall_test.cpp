// Uninstalling as a user does it: the real program started with "-u" under Xvfb, its question
// answered with xdotool, then the files, the Trash and the uninstall entry looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <dirent.h>
#include <filesystem>
#include <functional>
#include <glib.h>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "base/app_paths.h"
#include "install/installation_record.h"
#include "platform/files.h"
#include "platform/xdg_folders.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/temp_home.h"
#include "tests/support/uninstall_question.h"

using testing_support::PathExists;
using testing_support::ProcessHome;
using testing_support::WriteFile;

namespace {

// These tests run the real program with "-u" and check what is left on disk afterwards. The
// fixture builds a complete per-user installation below the temporary home, starts the program,
// answers its question with a click or key, and waits for both the asking process and its worker
// to end. Only then are files, Trash and uninstall entry compared, since the worker can outlive
// the process that asked. The last test goes through a whole journey instead: log in, uninstall,
// start the launcher again and count the session cookies.
std::string At(int value) { return std::to_string(value); }

std::string DesktopEntry(const std::string& name, const std::string& exec) {
  return "[Desktop Entry]\nType=Application\nName=" + name + "\nExec=" + exec + "\n";
}

// A folder that can't be opened gives an empty list, so "no Trash yet" and "nothing in the Trash"
// look the same to the tests.
std::vector<std::string> FolderListing(const std::string& folder) {
  std::vector<std::string> names;
  if (DIR* listing = opendir(folder.c_str())) {
    while (const dirent* entry = readdir(listing)) {
      const std::string name = entry->d_name;
      if (name != "." && name != "..") names.push_back(name);
    }
    closedir(listing);
  }
  // readdir gives names in no fixed order, and the tests compare whole lists. The sort is by
  // bytes: "Veltrisk" comes before "veltris", and Chinese names come after the ASCII ones.
  std::sort(names.begin(), names.end());
  return names;
}

std::string TrashFolder() { return ProcessHome().DataHome() + "/Trash"; }

// Whether any process runs the program file `path`.
bool ProgramRuns(const std::string& path) {
  for (const std::string& pid : FolderListing("/proc")) {
    // Process folders in /proc have purely numeric names; entries such as "meminfo" are passed
    // over.
    if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
    char target[4096];
    // readlink adds no terminating zero, so the string below is built from the returned length. A
    // process that has just ended, or whose link may not be read, gives no length and is skipped.
    const ssize_t length = readlink(("/proc/" + pid + "/exe").c_str(), target, sizeof target - 1);
    if (length <= 0) continue;
    const std::string exe(target, static_cast<std::size_t>(length));
    // Linux appends " (deleted)" to the link once the program file is unlinked. A worker that has
    // removed its own file but still runs would be missed without the second comparison.
    if (exe == path || exe == path + " (deleted)") return true;
  }
  return false;
}

// The .trashinfo of a trashed item names where it came from and when it went.
void ExpectTrashInfo(const std::string& name, const std::string& originalPath) {
  SCOPED_TRACE(name);
  const std::string info = testing_support::ReadFile(TrashFolder() + "/info/" + name + ".trashinfo");
  // rfind from position 0 can match only at the start, which makes this a prefix test.
  ASSERT_EQ(info.rfind("[Trash Info]\n", 0), 0u) << info;
  const std::size_t pathAt = info.find("\nPath=");
  ASSERT_NE(pathAt, std::string::npos) << info;
  // "\nPath=" is 6 characters long and the value ends at the next line break. In "[Trash
  // Info]\nPath=/a\n" the match is at 12, the value starts at 18, and its length is 20 - 12 - 6 =
  // 2.
  const std::string escaped = info.substr(pathAt + 6, info.find('\n', pathAt + 6) - pathAt - 6);
  // The path is stored percent-escaped, 《 as %E3%80%8A for instance. The result is a new string,
  // or null for a malformed escape; the check after it is an EXPECT, so a mismatch still reaches
  // g_free.
  char* unescaped = g_uri_unescape_string(escaped.c_str(), nullptr);
  ASSERT_NE(unescaped, nullptr);
  EXPECT_EQ(std::string(unescaped), originalPath);
  g_free(unescaped);
  const std::size_t dateAt = info.find("\nDeletionDate=");
  ASSERT_NE(dateAt, std::string::npos) << info;
  // "\nDeletionDate=" takes 14 characters, and a time written as YYYY-MM-DDThh:mm:ss takes 19.
  const std::string date = info.substr(dateAt + 14, 19);
  EXPECT_TRUE(g_regex_match_simple("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d$", date.c_str(), G_REGEX_OPTIMIZE,
                                   G_REGEX_MATCH_DEFAULT))
      << date;
}

class UninstallTest : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    // Tests that share a process start from an empty home all the same.
    for (const std::string& folder : {ProcessHome().DataHome(), ProcessHome().Desktop(), ProcessHome().SystemConfig(),
                                      ProcessHome().root() + "/Downloads"}) {
      // The data home also holds the Trash, the menu entries and the temporary uninstaller, so
      // clearing it keeps one test's leftovers out of the next one's listings.
      std::filesystem::remove_all(folder);
      testing_support::MakeFolders(folder);
    }
    // AppDataFolder() ends with a slash, so the file name is joined on directly.
    installed_ = AppDataFolder() + "veltrisk";
  }

  // An installation as the per-user installation leaves it.
  void Install() {
    // The resource folder lies inside the application folder, so making it first also provides the
    // place the executable is copied to.
    testing_support::MakeFolders(ResourceFolder());
    ASSERT_EQ(platform::CopyFileAtomically(testing_support::VeltriskExe(), installed_), 0);
    WriteFile(SettingsFilePath(), "[Start]\r\nfirststart=0\r\n");
    WriteFile(UninstallIconPath(), "icon");
    WriteFile(UpdateLogPath(), "log");
    WriteFile(WebDataFolder() + "/cookies.sqlite", "cookies");
    WriteFile(WebCacheFolder() + "/WebKitCache/Version 16/Records/page", "cached");
    testing_support::MakeFolders(platform::DesktopFolder());
    WriteFile(DesktopShortcutPath(), DesktopEntry("Nurvo《Veltrisk》", installed_ + " 1"));
    WriteFile(MenuEntry("Veltrisk"), DesktopEntry("Veltrisk", installed_ + " 1"));
    WriteFile(MenuEntry("卸载-Veltrisk"), DesktopEntry("卸载-Veltrisk", installed_ + " -u"));
    // UninstallEntryExists() reads this same key and value name; the two must stay in step.
    ASSERT_TRUE(UninstallEntryStore().Write(kInstallationRecordKey, "UninstallString", installed_ + " -u"));
  }

  static std::string MenuEntry(const std::string& name) { return StartMenuFolder() + "/" + name + ".desktop"; }

  bool UninstallEntryExists() const {
    return UninstallEntryStore().Read(kInstallationRecordKey, "UninstallString").has_value();
  }

  // Starts "`program` -u", answers its question with `answer`, and waits until it and any
  // worker it started have ended.
  void Uninstall(const std::string& program, const std::function<void(unsigned long, GdkPoint)>& answer,
                 const std::string& screenshot = "") {
    testing_support::ChildProcess question(program, {program, "-u"});
    ASSERT_TRUE(question.WaitForStderr("role=uninstall-confirm", 20000)) << question.Stderr();
    // The anchors ask for a title of exactly 卸载, so a longer title such as 卸载-Veltrisk does not
    // match.
    const unsigned long window = gui_test::FindWindowByName("^卸载$");
    ASSERT_NE(window, 0u) << question.Stderr();
    const GdkPoint at = gui_test::WindowPosition(window);
    // A box not drawn yet takes no click.
    const platform::SurfacePtr shot = gui_test::DrawnUninstallQuestion(at);
    ASSERT_NE(shot, nullptr);
    // The picture has to be taken before the answer, which closes the box.
    if (!screenshot.empty()) gui_test::SaveScreenshot(shot.get(), screenshot, 2);
    answer(window, at);
    ASSERT_EQ(question.WaitForExit(30000), 0) << question.Stderr();
    // The asking process may exit while a worker still runs from the temporary path, so the end of
    // the first is not enough. After a declined question no such process exists and the wait ends
    // at once.
    ASSERT_TRUE(gui_test::PumpUntil([] { return !ProgramRuns(TemporaryUninstallerPath()); }, 30000));
    // Copied after the worker has ended, so its role line is included, and kept in the fixture
    // because the child object goes away with this call.
    stderr_ = question.Stderr();
  }

  // xdotool moves the pointer in screen coordinates, so offsets within the box are added to its
  // position. With the box at (100, 200), ClickOk's offsets 86 and 81 give a click at (186, 281).
  static void Click(GdkPoint at, int x, int y) {
    gui_test::Xdotool({"mousemove", At(at.x + x), At(at.y + y), "click", "1"});
  }
  static void ClickOk(unsigned long, GdkPoint at) { Click(at, 45 + 41, 64 + 17); }

  // Uses EXPECT throughout, so one run reports every path that is missing.
  void ExpectInstalled() {
    for (const std::string& path : {installed_, SettingsFilePath(), UninstallIconPath(), UpdateLogPath(),
                                    DesktopShortcutPath(), MenuEntry("Veltrisk"), MenuEntry("卸载-Veltrisk"),
                                    WebDataFolder() + "/cookies.sqlite", WebCacheFolder() + "/WebKitCache"}) {
      EXPECT_TRUE(PathExists(path)) << path;
    }
    EXPECT_TRUE(UninstallEntryExists());
  }

  // The executable's full path, set in SetUp before Install() copies the program there.
  std::string installed_;
  // What the last completed Uninstall() run wrote to stderr, replaced by each further run.
  std::string stderr_;
};

// One installation serves all three ways of declining, so each must leave it whole for the next.
TEST_F(UninstallTest, DecliningLeavesEverythingInPlace) {
  Install();
  const struct {
    const char* name;
    std::function<void(unsigned long, GdkPoint)> answer;
    const char* screenshot;
  } declines[] = {
      {"Esc",
       [](unsigned long window, GdkPoint) {
         // The key goes to whichever window has the focus; --sync waits until the box has it.
         gui_test::Xdotool({"windowfocus", "--sync", std::to_string(window)});
         gui_test::Xdotool({"key", "Escape"});
       },
       "uninstall-question"},
      {"取消", [](unsigned long, GdkPoint at) { Click(at, 137 + 41, 64 + 17); }, ""},
      {"the cross", [](unsigned long, GdkPoint at) { Click(at, 231 + 12, 10 + 13); }, ""},
  };
  for (const auto& decline : declines) {
    SCOPED_TRACE(decline.name);
    Uninstall(installed_, decline.answer, decline.screenshot);
    ExpectInstalled();
    EXPECT_FALSE(PathExists(TemporaryUninstallerPath()));
    EXPECT_TRUE(FolderListing(TrashFolder() + "/files").empty());
  }
}

TEST_F(UninstallTest, ConfirmingMovesTheInstallationToTheTrash) {
  Install();
  const std::string otherGame = StartMenuPlatformFolder() + "/Othergame/Othergame.desktop";
  WriteFile(otherGame, DesktopEntry("Othergame", "othergame"));
  // Drops the final slash, because the Trash records a folder's path without one:
  // ".../nurvo/veltris/" becomes ".../nurvo/veltris".
  const std::string appDataFolder = AppDataFolder().substr(0, AppDataFolder().size() - 1);

  Uninstall(installed_, ClickOk);
  // Shows that the removal was handed to a worker, not merely that the files are gone.
  EXPECT_NE(stderr_.find("role=uninstall-worker"), std::string::npos) << stderr_;

  for (const std::string& path : {DesktopShortcutPath(), MenuEntry("Veltrisk"), MenuEntry("卸载-Veltrisk"),
                                  appDataFolder, StartMenuFolder()}) {
    EXPECT_FALSE(PathExists(path)) << path;
  }
  EXPECT_TRUE(PathExists(otherGame));  // the platform's menu folder still holds another game
  EXPECT_FALSE(UninstallEntryExists());
  EXPECT_FALSE(PathExists(TemporaryUninstallerPath()));  // the worker removed itself
  // The browser's data (the login's cookies) and its cache went with the installation.
  EXPECT_FALSE(PathExists(WebDataFolder()));
  EXPECT_FALSE(PathExists(WebCacheFolder()));

  const std::string trash = TrashFolder() + "/files/";
  // Trashed items carry their last path component. The browser's data and cache folders are both
  // called "webkit", so the second one trashed becomes "webkit.2". The menu entries appear next to
  // their folder "Veltrisk", not in it, because they were moved out first.
  EXPECT_EQ(FolderListing(trash),
            (std::vector<std::string>{"Nurvo《Veltrisk》.desktop", "Veltrisk", "Veltrisk.desktop", "veltris",
                                      "webkit", "webkit.2", "卸载-Veltrisk.desktop"}));
  ExpectTrashInfo("webkit", WebDataFolder());
  ExpectTrashInfo("webkit.2", WebCacheFolder());
  EXPECT_EQ(FolderListing(trash + "webkit"), std::vector<std::string>{"cookies.sqlite"});
  ExpectTrashInfo("Nurvo《Veltrisk》.desktop", DesktopShortcutPath());
  ExpectTrashInfo("Veltrisk.desktop", MenuEntry("Veltrisk"));
  ExpectTrashInfo("卸载-Veltrisk.desktop", MenuEntry("卸载-Veltrisk"));
  ExpectTrashInfo("veltris", appDataFolder);
  ExpectTrashInfo("Veltrisk", StartMenuFolder());
  // The folder went with its files, but the executable was deleted outright.
  EXPECT_EQ(FolderListing(trash + "veltris"), std::vector<std::string>{"res"});
  EXPECT_EQ(FolderListing(trash + "veltris/res"), (std::vector<std::string>{"systemset.ini", "uninstall.ico",
                                                                            "update.log"}));
}

// Run from outside the installation folder, the uninstaller leaves the installed program, settings
// and login alone, yet the desktop shortcut and menu entries still go.
TEST_F(UninstallTest, ACopyElsewhereRemovesOnlyItself) {
  Install();
  const std::string downloads = ProcessHome().root() + "/Downloads";
  const std::string copy = downloads + "/veltrisk";
  testing_support::MakeFolders(downloads);
  ASSERT_EQ(platform::CopyFileAtomically(testing_support::VeltriskExe(), copy), 0);
  WriteFile(downloads + "/notes.txt", "mine");

  Uninstall(copy, ClickOk);

  EXPECT_FALSE(PathExists(copy));
  EXPECT_TRUE(PathExists(downloads + "/notes.txt"));
  EXPECT_TRUE(PathExists(installed_));
  EXPECT_TRUE(PathExists(SettingsFilePath()));
  EXPECT_TRUE(PathExists(WebDataFolder() + "/cookies.sqlite"));  // the installation stays, its login too
  EXPECT_FALSE(PathExists(TemporaryUninstallerPath()));
  EXPECT_FALSE(PathExists(DesktopShortcutPath()));
  EXPECT_FALSE(PathExists(StartMenuPlatformFolder()));  // emptied, so it went too
  // With no other game present the platform's menu folder "Nurvo" is trashed as well. The copy
  // itself is not in the list: like the installed executable, it is deleted outright.
  EXPECT_EQ(FolderListing(TrashFolder() + "/files"),
            (std::vector<std::string>{"Nurvo", "Nurvo《Veltrisk》.desktop", "Veltrisk", "Veltrisk.desktop",
                                      "卸载-Veltrisk.desktop"}));
}

// How many session cookies of the simulator the browser's store on disk holds.
int StoredSessionCookies() {
  sqlite3* store = nullptr;
  // Stays 0 when the store is absent, can't be opened or has no cookie table, so all of these
  // count as logged out.
  int count = 0;
  const std::string path = WebDataFolder() + "/cookies.sqlite";
  // Opened read-only so that looking at a missing store does not create it.
  if (sqlite3_open_v2(path.c_str(), &store, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_exec(
        store, "SELECT count(*) FROM moz_cookies WHERE name = 'nurvo_session'",
        [](void* answer, int, char** values, char**) {
          *static_cast<int*>(answer) = std::atoi(values[0]);
          // Any other value would make sqlite3_exec stop with an abort result.
          return 0;
        },
        &count, nullptr);
  }
  // Called after a failed open too, since SQLite usually hands out a handle even then; closing
  // null does nothing.
  sqlite3_close(store);
  return count;
}

class UninstallJourney : public LauncherSession {
 protected:
  void TearDown() override { KillLauncher(); }
  // Where the launcher from ~/Downloads installs itself.
  std::string Installed() const { return AppDataFolder() + platform::FileNameOf(LauncherCopy()); }
};

// A player logs in, uninstalls, installs again: the new installation starts logged out, and the
// uninstaller has left nothing of itself behind.
TEST_F(UninstallJourney, AReinstallStartsLoggedOut) {
  PrepareDesktop();
  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  LogIn();
  ClickButton(TitleButton::kClose);
  AnswerPrompt("关闭提示", kPromptOk);
  ASSERT_EQ(launcher_->WaitForExit(30000), 0);
  // Proves that the login reached the disk; without it the count of 0 at the end would say nothing
  // about the uninstaller.
  ASSERT_EQ(StoredSessionCookies(), 1);

  testing_support::ChildProcess question(Installed(), {Installed(), "-u"});
  ASSERT_TRUE(question.WaitForStderr("role=uninstall-confirm", 20000)) << question.Stderr();
  // Answered once the box shows its texts: a click before it is drawn may find no button there yet.
  const unsigned long box = gui_test::FindWindowByName("^卸载$");
  ASSERT_NE(box, 0u) << question.Stderr();
  const GdkPoint at = gui_test::WindowPosition(box);
  ASSERT_NE(gui_test::DrawnUninstallQuestion(at), nullptr);
  gui_test::ClickAt({at.x + kPromptOk.x, at.y + kPromptOk.y});
  ASSERT_EQ(question.WaitForExit(30000), 0) << question.Stderr();
  // The worker must be gone before its file is looked for and before the launcher installs into
  // the same folder again.
  ASSERT_TRUE(gui_test::PumpUntil([] { return !ProgramRuns(TemporaryUninstallerPath()); }, 30000));
  EXPECT_FALSE(PathExists(TemporaryUninstallerPath()));
  EXPECT_FALSE(PathExists(Installed()));

  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  EXPECT_TRUE(PathExists(Installed()));
  // The login screen alone could hide a leftover cookie, so the store is counted as well.
  EXPECT_EQ(StoredSessionCookies(), 0);
}

}  // namespace
