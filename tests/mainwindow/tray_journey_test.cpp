// The tray icon of the real launcher in a real system tray (trayer), against the platform
// simulator in a private X server: it comes with the main window after the login, its menu hides
// and shows the window, cleans the browser cache behind the overlay and asks before the exit.
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>

#include "base/app_paths.h"
#include "mainwindow/title_buttons.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/screen_changes.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

namespace fs = std::filesystem;
using gui_test::ClickAt;
using gui_test::IsShown;
using gui_test::PumpUntil;
using gui_test::ScreenChanges;
using gui_test::SameRect;
using gui_test::WindowRect;
using gui_test::Xdotool;
using namespace testing_support;

namespace {

constexpr GdkRectangle kWorkArea = kJourneyWorkArea;

std::string At(int value) { return std::to_string(value); }

unsigned long TrayIconWindow() {
  const std::string found = Xdotool({"search", "--onlyvisible", "--classname", "^veltrisk-tray$"});
  return found.empty() ? 0 : std::stoul(found);
}

GdkPoint IconCentre() {
  const GdkRectangle icon = WindowRect(TrayIconWindow());
  return {icon.x + icon.width / 2, icon.y + icon.height / 2};
}

// A cache folder as the browser and the rest of the desktop may leave it.
void PlantCacheTree(const std::string& cache, const std::string& outside) {
  for (int folder = 0; folder < 20; ++folder) {
    const std::string path = cache + "/planted" + At(folder) + "/inner";
    MakeFolders(path);
    for (int file = 0; file < 100; ++file) WriteFile(path + "/f" + At(file), "cached");
  }
  WriteFile(cache + "/planted0/readonly.bin", "r");
  chmod((cache + "/planted0/readonly.bin").c_str(), 0444);
  WriteFile(cache + "/Desktop.ini", "kept");
  WriteFile(cache + "/planted5/inner/DESKTOP.INI", "kept");
  MakeFolders(outside);
  WriteFile(outside + "/keep.txt", "outside");
  fs::create_directory_symlink(outside, cache + "/planted-link");
}

class TrayJourney : public LauncherSession {
 protected:
  void SetUp() override {
    PrepareDesktop();
    screen_ = std::make_unique<ScreenChanges>();
    tray_ = std::make_unique<ChildProcess>(
        "trayer", std::vector<std::string>{"trayer", "--edge", "top", "--align", "center", "--widthtype", "pixel",
                                           "--width", "300", "--heighttype", "pixel", "--height", "32"});
    StartLauncher();
    ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    // No icon before the login is through.
    EXPECT_EQ(TrayIconWindow(), 0UL);
    LogIn();
  }

  void TearDown() override { KillLauncher(); }

  // Opens the tray menu and chooses its item at `index` with the keyboard.
  void ChooseFromTrayMenu(int index) {
    const GdkPoint centre = IconCentre();
    const std::size_t mark = screen_->Mark();
    ClickAt(centre, 3);
    unsigned long menu = 0;
    // 130 pixels left of the pointer; like every menu, kept out of the panel the tray sits in.
    const GdkPoint corner{centre.x - 130, std::max(centre.y, kWorkArea.y)};
    ASSERT_TRUE(PumpUntil([&] { return (menu = screen_->ShownFrom(mark, corner)) != 0; }));
    std::vector<std::string> keys{"key", "--delay", "40"};
    for (int step = 0; step <= index; ++step) keys.push_back("Down");
    keys.push_back("Return");
    Xdotool(keys);
    ASSERT_TRUE(PumpUntil([&] { return screen_->HiddenSince(mark, menu); }));
  }

  void ClickTitleButton(TitleButton button) {
    const GdkRectangle place = TitleButtonPlace(button, kWorkArea.width);
    ClickAt({kWorkArea.x + place.x + place.width / 2, kWorkArea.y + place.y + place.height / 2});
  }

  // The overlay, shown over the main window since `mark` and hidden again.
  void ExpectOverlayCameAndWent(std::size_t mark) {
    unsigned long overlay = 0;
    ASSERT_TRUE(PumpUntil([&] { return (overlay = screen_->ShownAt(mark, kWorkArea)) != 0; }));
    EXPECT_NE(overlay, mainWindow_);
    ASSERT_TRUE(PumpUntil([&] { return screen_->HiddenSince(mark, overlay); }, 120000));
  }

  std::unique_ptr<ScreenChanges> screen_;
  std::unique_ptr<ChildProcess> tray_;
};

}  // namespace

TEST_F(TrayJourney, TheIconBringsTheWindowBackCleansTheCacheAndAsksBeforeTheExit) {
  ASSERT_TRUE(PumpUntil([] { return TrayIconWindow() != 0; }));

  // "隐藏/显示(F10)" twice: hidden, then shown where it was.
  ChooseFromTrayMenu(0);
  ASSERT_TRUE(PumpUntil([&] { return !IsShown(mainWindow_); }));
  ChooseFromTrayMenu(0);
  ASSERT_TRUE(PumpUntil([&] { return IsShown(mainWindow_); }));
  EXPECT_TRUE(SameRect(WindowRect(mainWindow_), kWorkArea));

  // Hidden by the boss key, back with a left click on the icon.
  Xdotool({"key", "F10"});
  ASSERT_TRUE(PumpUntil([&] { return !IsShown(mainWindow_); }));
  ClickAt(IconCentre());
  ASSERT_TRUE(PumpUntil([&] { return IsShown(mainWindow_); }));
  // With the icon in a tray the boss-key button hides the window too (no minimising), and the
  // icon brings it back.
  ClickTitleButton(TitleButton::kBossKey);
  ASSERT_TRUE(PumpUntil([&] { return !IsShown(mainWindow_); }));
  ClickAt(IconCentre());
  ASSERT_TRUE(PumpUntil([&] { return IsShown(mainWindow_); }));
  EXPECT_TRUE(SameRect(WindowRect(mainWindow_), kWorkArea));

  // "清理缓存": the overlay covers the main window until the cleaning is over; the cache is
  // emptied but for what must stay, the page is not reloaded, and the login survives it.
  const std::string cache = WebCacheFolder();
  const std::string outside = ProcessHome().root() + "/outside";
  PlantCacheTree(cache, outside);
  const int loads = game_page::CountGamePageLoads(simulator_.Log());
  std::size_t mark = screen_->Mark();
  ChooseFromTrayMenu(1);
  ExpectOverlayCameAndWent(mark);
  EXPECT_TRUE(launcher_->WaitForStderr("临时文件夹路径为:" + cache, 1000));
  for (int folder = 0; folder < 20; ++folder) {
    if (folder != 5) {
      EXPECT_FALSE(PathExists(cache + "/planted" + At(folder))) << folder;
    }
  }
  EXPECT_EQ(fs::directory_iterator(cache + "/planted5/inner")->path().filename(), "DESKTOP.INI");
  EXPECT_TRUE(PathExists(cache + "/Desktop.ini"));
  EXPECT_FALSE(fs::is_symlink(cache + "/planted-link"));
  EXPECT_EQ(ReadFile(outside + "/keep.txt"), "outside");
  EXPECT_EQ(game_page::CountGamePageLoads(simulator_.Log()), loads);
  EXPECT_TRUE(IsShown(mainWindow_));
  // The title bar's "清除缓存" does the same.
  mark = screen_->Mark();
  ClickTitleButton(TitleButton::kCleanCache);
  ExpectOverlayCameAndWent(mark);
  // Reloaded by the refresh button, the game page still knows the player.
  ClickTitleButton(TitleButton::kRefresh);
  ASSERT_TRUE(WaitForGamePageLoads(loads + 1));
  EXPECT_TRUE(game_page::Locate(GameArea()).found);

  // "退出" declined: everything stays, the icon too.
  ChooseFromTrayMenu(2);
  AnswerPrompt("关闭提示", kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return gui_test::FindWindowByName("^关闭提示$", 100) == 0; }));
  EXPECT_TRUE(IsShown(mainWindow_));
  EXPECT_NE(TrayIconWindow(), 0UL);

  // "退出" confirmed: the launcher ends and leaves no icon behind.
  ChooseFromTrayMenu(2);
  AnswerPrompt("关闭提示", kPromptOk);
  ASSERT_EQ(launcher_->WaitForExit(30000), 0);
  EXPECT_TRUE(PumpUntil([] { return TrayIconWindow() == 0; }));
}
