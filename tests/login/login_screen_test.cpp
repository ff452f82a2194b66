// The login screen as a player meets it: a real process of the login step against the platform
// simulator, in a private X server, driven with xdotool.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "skin/png_image.h"
#include "tests/support/child_process.h"
#include "tests/support/default_browser_stub.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/simulator.h"
#include "tests/support/temp_home.h"

using gui_test::ClickAt;
using gui_test::FindWindowByName;
using gui_test::PumpUntil;
using gui_test::WindowPosition;
using gui_test::Xdotool;
using namespace testing_support;

namespace {

constexpr int kScreenWidth = 1600;
constexpr int kScreenHeight = 900;
constexpr int kPanelWidth = 1600;
constexpr int kPanelHeight = 800;
constexpr GdkRectangle kPage{337, 175, 986, 526};  // in the panel's coordinates
constexpr GdkPoint kCloseButton{1349 + 14, 153 + 14};
constexpr GdkPoint kMinimizeButton{1325 + 12, 171 + 12};
// On the message box: its two answers.
constexpr GdkPoint kPromptOk{45 + 41, 64 + 17};
constexpr GdkPoint kPromptCancel{137 + 41, 64 + 17};
// Places of the simulator's login form in the page (laid out for exactly this page size).
constexpr GdkPoint kAccountField{817, 115};
constexpr GdkPoint kForgotPasswordLink{686, 334};

const char* const kGameAddressPath = "/play_gamecode/veltris/?sid=1&svname=%E5%8F%8C%E7%BA%BF1%E6%9C%8D";

std::string At(int value) { return std::to_string(value); }

std::string DesktopEntry() { return ProcessHome().Desktop() + "/Nurvo《Veltrisk》.desktop"; }

bool OpenboxInstalled() { return RunToEnd({"sh", "-c", "command -v openbox"}) == 0; }

bool WindowManagerRuns() {
  std::string answer;
  RunToEnd({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}, &answer);
  return answer.find("window id") != std::string::npos;
}

bool WindowShows(const std::string& pattern) {
  return !Xdotool({"search", "--onlyvisible", "--name", pattern}).empty();
}

gui_test::Rgb ScreenPixel(int x, int y) {
  return gui_test::PixelOf(gui_test::GrabScreen({x, y, 1, 1}).get(), 0, 0);
}

// The update log is UTF-16LE; its address lines are plain ASCII.
int CountLogLinesWith(const std::string& path, const std::string& text) {
  const std::string bytes = ReadFile(path);
  std::string narrow;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) narrow += bytes[i + 1] == 0 ? bytes[i] : '?';
  std::istringstream lines(narrow);
  int count = 0;
  for (std::string line; std::getline(lines, line);) count += line.find(text) != std::string::npos ? 1 : 0;
  return count;
}

class LoginScreen : public ::testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    // Every test starts as a first run on this account.
    RunToEnd({"rm", "-rf", ProcessHome().DataHome(), DesktopEntry()});
    MakeFolders(ProcessHome().Desktop());
  }

  // Starts a copy of the login step whose platform addresses are the simulator's, and waits for
  // the panel and the popup.
  void Start(const Simulator& simulator) {
    const std::string copy = ProcessHome().root() + "/Downloads/veltrisk";
    MakeFolders(ProcessHome().root() + "/Downloads");
    // The last test's game host, which runs this file, may still be ending.
    ASSERT_EQ(RunToEnd({"rm", "-f", copy}), 0);
    ASSERT_EQ(RunToEnd({"cp", LOGIN_PROBE, copy}), 0);
    ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", copy, "114", simulator.base() + "/client/gamecode/veltris/"}), 0);
    ASSERT_EQ(RunToEnd({ResourceTool(), "set-string", copy, "191", simulator.base()}), 0);
    probe_ = std::make_unique<ChildProcess>(copy, std::vector<std::string>{copy});
    panel_ = FindWindowByName("^Veltrisk登录器$");
    ASSERT_NE(panel_, 0UL) << probe_->Stderr();
    // The popup shows a moment after the panel.
    std::string windows;
    PumpUntil([&] {
      windows = Xdotool({"search", "--onlyvisible", "--pid", At(probe_->pid())});
      std::istringstream ids(windows);
      for (unsigned long id = 0; ids >> id;) {
        if (id != panel_) popup_ = id;
      }
      return popup_ != 0;
    });
    ASSERT_NE(popup_, 0UL) << windows;
  }

  GdkPoint Panel() const { return WindowPosition(panel_); }

  // Screen point of a point of the login page.
  GdkPoint InPage(GdkPoint point) const {
    const GdkPoint panel = Panel();
    return {panel.x + kPage.x + point.x, panel.y + kPage.y + point.y};
  }

  // Whether the screen shows the panel's own picture at that point of the panel.
  bool ShowsPanelPicture(GdkPoint at) const {
    const GdkPoint panel = Panel();
    return gui_test::Near(ScreenPixel(panel.x + at.x, panel.y + at.y), gui_test::PixelOf(picture_.get(), at.x, at.y));
  }

  // The simulator's pages are dark blue, unlike the panel's picture and a window not yet painted.
  bool PageShows() const {
    const GdkPoint at = InPage({20, 20});
    const gui_test::Rgb pixel = ScreenPixel(at.x, at.y);
    return pixel.b >= pixel.r + 10 && pixel.b >= pixel.g + 10;
  }

  // Clicks the close button, waits for the prompt and answers it.
  void AnswerClosePrompt(GdkPoint answer) {
    const GdkPoint panel = Panel();
    ClickAt({panel.x + kCloseButton.x, panel.y + kCloseButton.y});
    const unsigned long prompt = FindWindowByName("^关闭提示$");
    ASSERT_NE(prompt, 0UL);
    const GdkPoint at = WindowPosition(prompt);
    gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-close-prompt");
    ClickAt({at.x + answer.x, at.y + answer.y});
  }

  void Type(const std::string& text) { Xdotool({"type", "--delay", "40", text}); }
  void Keys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"key", "--delay", "40"};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    Xdotool(arguments);
  }

  const platform::SurfacePtr picture_ = LoadPngImage(319);
  std::unique_ptr<ChildProcess> probe_;
  unsigned long panel_ = 0;
  unsigned long popup_ = 0;
};

TEST_F(LoginScreen, LogsInThroughThePageAndReportsTheAddressAsTheBrowserHadIt) {
  InstallDefaultBrowserStub();
  const std::string before = RecordedAddresses();
  Simulator simulator;
  Start(simulator);
  // The installation ran while the panel started: it is complete once the panel shows.
  EXPECT_TRUE(PathExists(ProcessHome().AppDataFolder() + "veltrisk"));
  EXPECT_TRUE(PathExists(ProcessHome().AppDataFolder() + "res/systemset.ini"));
  EXPECT_TRUE(PathExists(DesktopEntry()));

  // Centred on the screen, the popup exactly over the panel.
  const GdkPoint panel = Panel();
  EXPECT_EQ(panel.x, (kScreenWidth - kPanelWidth) / 2);
  EXPECT_EQ(panel.y, (kScreenHeight - kPanelHeight) / 2);
  EXPECT_EQ(WindowPosition(popup_).x, panel.x);
  EXPECT_EQ(WindowPosition(popup_).y, panel.y);
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }, 60000)) << probe_->Stderr();
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-screen");
  // The page fills exactly its rectangle, the panel's picture shows around it.
  EXPECT_FALSE(ShowsPanelPicture({kPage.x, kPage.y}));
  EXPECT_FALSE(ShowsPanelPicture({kPage.x + kPage.width - 1, kPage.y + kPage.height - 1}));
  EXPECT_TRUE(ShowsPanelPicture({kPage.x - 1, kPage.y - 1}));
  EXPECT_TRUE(ShowsPanelPicture({kPage.x + kPage.width, kPage.y + kPage.height}));

  // A link that asks for a new window goes to the default browser, and the page stays.
  ClickAt(InPage(kForgotPasswordLink));
  ASSERT_TRUE(PumpUntil([&] { return RecordedAddresses() != before; }));
  EXPECT_EQ(RecordedAddresses(), before + simulator.base() + "/help\n");

  // Enter on the empty form: the page answers with itself again (another document).
  ClickAt(InPage(kAccountField));
  Keys({"Return"});
  ASSERT_TRUE(PumpUntil([&] { return simulator.Log().find("POST /client/gamecode/veltris/login") != std::string::npos; }));
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }));

  // Spaces never arrive; Escape ends nothing; select-all, cut and paste work in the page; Tab
  // moves on to the password, Enter sends the form.
  ClickAt(InPage(kAccountField));
  Type("ayer");
  Keys({"ctrl+a", "ctrl+x"});
  Type("p l");
  Keys({"ctrl+v", "Escape"});
  Type("1");
  Keys({"Tab"});
  Type("secret");
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-typed");
  Keys({"Return"});

  ASSERT_EQ(probe_->WaitForExit(60000), 0) << probe_->Stderr();
  EXPECT_NE(probe_->Stderr().find("game address: " + simulator.base() + kGameAddressPath + "\n"), std::string::npos)
      << probe_->Stderr();
  // What the page received in the account field, from the cookie it set.
  std::string account;
  RunToEnd({"sqlite3", ProcessHome().DataHome() + "/nurvo/webkit/cookies.sqlite",
            "SELECT value FROM moz_cookies WHERE name = 'nurvo_account'"},
           &account);
  EXPECT_EQ(account, "player1\n");
  // One update check although the page loaded several documents.
  EXPECT_EQ(CountLogLinesWith(ProcessHome().AppDataFolder() + "res/update.log", "getClientVersion.php"), 1);
  EXPECT_EQ(CountLogLinesWith(ProcessHome().AppDataFolder() + "res/update.log",
                              simulator.base() + "/getClientVersion.php?p=nurvo&g=veltris&v=1.0.1.0"),
            1);
  EXPECT_EQ(RecordedAddresses(), before + simulator.base() + "/help\n");
}

TEST_F(LoginScreen, WhileABuildDownloadsThePageAnswersAndTheProgressShowsUnderThePanel) {
  // A build that arrives four bytes a second, for forty seconds; the login step's copy is
  // unsigned, so it is refused in the end and the login goes on.
  const std::string build = ProcessHome().root() + "/builds/veltrisk-1.0.2.0";
  MakeFolders(ProcessHome().root() + "/builds");
  WriteFile(build, std::string(160, 'b'));
  Simulator simulator({"--offer", build, "--offer-version", "1.0.2.0", "--fail", "trickle"});
  MakeFolders(ProcessHome().AppDataFolder() + "res");
  const std::string log = ProcessHome().AppDataFolder() + "res/update.log";
  Start(simulator);

  // The bar shows once bytes arrive, centred under the page's place below the panel's frame: the
  // start of its gold fill. The page shows beside it, whole.
  constexpr GdkPoint kBarFillStart{337 + (986 - 360) / 2 + 11, 740 + 26};
  const auto barShows = [&] {
    const GdkPoint panel = Panel();
    return gui_test::Near(ScreenPixel(panel.x + kBarFillStart.x, panel.y + kBarFillStart.y),
                          {237, 179, 74}, 12);
  };
  ASSERT_TRUE(PumpUntil(barShows, 60000)) << probe_->Stderr();
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-update-progress");
  EXPECT_TRUE(PageShows());
  EXPECT_FALSE(ShowsPanelPicture({kPage.x + kPage.width - 1, kPage.y + kPage.height - 1}));

  // The page takes input meanwhile: Enter on the empty form sends it.
  ClickAt(InPage(kAccountField));
  Keys({"Return"});
  ASSERT_TRUE(PumpUntil([&] { return simulator.Log().find("POST /client/gamecode/veltris/login") != std::string::npos; }));
  // The window answers: the close button brings the prompt, which can be declined.
  AnswerClosePrompt(kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return !WindowShows("^关闭提示$"); }));
  EXPECT_EQ(CountLogLinesWith(log, "Signature check failed"), 0) << "the check ended too early to tell";

  // Once the check is over the bar goes and the page stays.
  ASSERT_TRUE(PumpUntil([&] { return CountLogLinesWith(log, "Signature check failed") == 1; }, 120000))
      << simulator.Log() << probe_->Stderr();
  ASSERT_TRUE(PumpUntil([&] { return !barShows(); }));
  EXPECT_TRUE(PageShows());
  ASSERT_TRUE(probe_->Running());
}

TEST_F(LoginScreen, AnInputMethodComposingInThePageGetsSpaceToCommit) {
  // GTK's own input method stands in for IBus and fcitx: Ctrl+Shift+U, a code point in hex, and
  // Space commits the composed character; Escape drops a composition. Outside a composition Space
  // and Escape still never reach the page.
  Simulator simulator;
  setenv("GTK_IM_MODULE", "gtk-im-context-simple", 1);
  Start(simulator);
  unsetenv("GTK_IM_MODULE");
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }, 60000));
  ClickAt(InPage(kAccountField));
  Type("p");
  Keys({"ctrl+shift+u", "4", "e", "2", "d", "space"});
  Keys({"space"});
  Keys({"ctrl+shift+u", "4", "1", "Escape", "Escape"});
  Type("1");
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-input-method");
  Keys({"Tab"});
  Type("secret");
  Keys({"Return"});

  ASSERT_EQ(probe_->WaitForExit(60000), 0) << probe_->Stderr();
  std::string account;
  RunToEnd({"sqlite3", ProcessHome().DataHome() + "/nurvo/webkit/cookies.sqlite",
            "SELECT value FROM moz_cookies WHERE name = 'nurvo_account'"},
           &account);
  EXPECT_EQ(account, "p%E4%B8%AD1\n");  // "p中1"
}

TEST_F(LoginScreen, AGameAddressInAFrameEndsLoginButTheMarkerInCapitalsDoesNot) {
  {
    Simulator simulator({"--login-variant", "frame"});
    Start(simulator);
    ASSERT_EQ(probe_->WaitForExit(60000), 0) << probe_->Stderr();
    EXPECT_NE(probe_->Stderr().find("game address: " + simulator.base() + "/play_gamecode/veltris/?sid=1&svname="),
              std::string::npos)
        << probe_->Stderr();
  }
  Simulator simulator({"--login-variant", "caps"});
  Start(simulator);
  ASSERT_TRUE(PumpUntil([&] { return simulator.Log().find("GET /PLAY_GAMECODE/") != std::string::npos; }, 60000));
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }));
  AnswerClosePrompt(kPromptOk);
  ASSERT_EQ(probe_->WaitForExit(30000), 0);
  EXPECT_EQ(probe_->Stderr().find("game address:"), std::string::npos) << probe_->Stderr();
}

TEST_F(LoginScreen, TheClosePromptEndsTheProcessOnlyWhenConfirmed) {
  Simulator simulator;
  Start(simulator);
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }, 60000));
  const GdkPoint panel = Panel();

  AnswerClosePrompt(kPromptCancel);
  ASSERT_TRUE(PumpUntil([] { return !WindowShows("^关闭提示$"); }));
  EXPECT_TRUE(probe_->Running());
  EXPECT_EQ(Panel().x, panel.x);
  EXPECT_EQ(Panel().y, panel.y);
  EXPECT_EQ(WindowPosition(popup_).x, panel.x);
  EXPECT_TRUE(PumpUntil([&] { return PageShows(); }));

  AnswerClosePrompt(kPromptOk);
  ASSERT_EQ(probe_->WaitForExit(30000), 0);
  EXPECT_EQ(probe_->Stderr().find("game address:"), std::string::npos) << probe_->Stderr();
}

TEST_F(LoginScreen, DraggingThePanelByAKeyedOutPointOfThePopupTakesThePopupAlong) {
  Simulator simulator;
  Start(simulator);
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }, 60000));
  // A point of the banner: opaque in the panel's picture, cut out of the popup.
  const GdkPoint grip{700, 125};
  cairo_surface_flush(picture_.get());
  const unsigned char* row =
      cairo_image_surface_get_data(picture_.get()) + grip.y * cairo_image_surface_get_stride(picture_.get());
  ASSERT_EQ(reinterpret_cast<const std::uint32_t*>(row)[grip.x] >> 24, 255U);

  const GdkPoint start = Panel();
  GdkPoint dragged = start;
  Xdotool({"mousemove", At(start.x + grip.x), At(start.y + grip.y), "mousedown", "1"});
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Nudging until the drag has taken hold of the window, then to the final point.
    Xdotool({"mousemove", At(start.x + grip.x - 119 + attempt % 2), At(start.y + grip.y + 40), "mousemove",
             At(start.x + grip.x - 120), At(start.y + grip.y + 40)});
    dragged = Panel();
    if (dragged.x == start.x - 120 && dragged.y == start.y + 40) break;
  }
  Xdotool({"mouseup", "1"});
  EXPECT_EQ(dragged.x, start.x - 120);
  EXPECT_EQ(dragged.y, start.y + 40);
  ASSERT_TRUE(PumpUntil([&] {
    const GdkPoint popup = WindowPosition(popup_);
    return popup.x == dragged.x && popup.y == dragged.y;
  }));
  EXPECT_TRUE(PumpUntil([&] { return PageShows(); }));
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kScreenWidth, kScreenHeight}).get(), "login-dragged");
}

TEST_F(LoginScreen, UnderAWindowManagerMinimisingThePanelTakesThePopupAlongAndRestoringBringsItBack) {
  if (!OpenboxInstalled()) GTEST_SKIP() << "needs openbox";
  ChildProcess windowManager("openbox", {"openbox"});
  ASSERT_TRUE(PumpUntil([] { return WindowManagerRuns(); }));
  Simulator simulator;
  Start(simulator);
  ASSERT_TRUE(PumpUntil([&] { return PageShows(); }, 60000));
  const GdkPoint panel = Panel();
  // The manager settles the panel's frame on its own time; the popup lies over it all the same.
  ASSERT_TRUE(PumpUntil([&] {
    const GdkPoint popup = WindowPosition(popup_);
    return popup.x == panel.x && popup.y == panel.y;
  }));

  ClickAt({panel.x + kMinimizeButton.x, panel.y + kMinimizeButton.y});
  const std::string pid = At(probe_->pid());
  ASSERT_TRUE(PumpUntil([&] { return Xdotool({"search", "--onlyvisible", "--pid", pid}).empty(); }))
      << "still shown: " << Xdotool({"search", "--onlyvisible", "--pid", pid}) << " (panel " << panel_ << ", popup "
      << popup_ << ")";

  Xdotool({"windowactivate", At(static_cast<int>(panel_))});
  ASSERT_TRUE(PumpUntil([&] {
    const GdkPoint popup = WindowPosition(popup_);
    return popup.x == Panel().x && popup.y == Panel().y && PageShows();
  }));
  EXPECT_TRUE(probe_->Running());
}

}  // namespace
