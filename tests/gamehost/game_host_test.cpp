// The game host process on its own: started by its command line for a frame window of the test, it embeds itself, shows the simulator's game page and answers the main window's
// messages, and never outlives the frame.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "base/app_paths.h"
#include "mainwindow/cache_cleaning.h"
#include "base/game_window_messages.h"
#include "platform/process.h"
#include "platform/window/dialog.h"
#include "platform/window/embedding.h"
#include "platform/window/ui_thread.h"
#include "tests/support/child_process.h"
#include "tests/support/default_browser_stub.h"
#include "tests/support/game_page.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/notice_page.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/simulator.h"

using namespace testing_support;
using gui_test::PumpUntil;
using game_page::GameAddress;

namespace {

constexpr int kFrameWidth = 1000;
constexpr int kFrameHeight = 700;
constexpr int kStrip = 30;

// Stands in for the launcher's main window: embeds the game window it is told about below a
// 30-pixel strip, and records what it hears.
class TestFrame : public platform::Dialog {
 public:
  std::vector<platform::WindowHandle> attached;
  std::optional<platform::EmbeddingSocket> socket;  // made with the window

 protected:
  void OnCreate() override {
    AcceptAsMainWindow(*this, [this](platform::WindowHandle gameWindow) {
      attached.push_back(gameWindow);
      socket->Embed(gameWindow);
      socket->Focus();
    });
    socket.emplace(nullptr);
    PlaceChild(socket->widget(), {0, kStrip, kFrameWidth, kFrameHeight - kStrip});
    gtk_widget_show(socket->widget());
  }
};

// A frame that only listens: the game window it hears of stays unembedded.
class ListeningFrame : public platform::Dialog {
 public:
  std::vector<platform::WindowHandle> attached;
  ListeningFrame() {
    AcceptAsMainWindow(*this, [this](platform::WindowHandle gameWindow) { attached.push_back(gameWindow); });
  }
};

// "\"<exe>\" -frameWnd=<frame> -gameurl=<address>", as whoever starts a game host by its command
// line writes it.
std::vector<std::string> GameHostArguments(platform::WindowHandle frame, const std::string& address) {
  return {"\"" + VeltriskExe() + "\"", "-frameWnd=" + std::to_string(static_cast<std::int32_t>(frame)),
          "-gameurl=" + address};
}

class GameHost : public ::testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    InstallDefaultBrowserStub();
    game_page::LogInToSimulator(simulator_.base());
    ASSERT_TRUE(frame_.Create());
    frame_.SetPlacement({0, 0, kFrameWidth, kFrameHeight});
    frame_.Show();
    gtk_window_present(frame_.gtkWindow());
  }

  // Starts the game host by its command line and waits for its announcement and the game.
  void StartHost() {
    StartHostOn(GameAddress(simulator_.base()));
    ASSERT_TRUE(game_page::Locate(GameArea()).found) << host_->Stderr();
  }
  void StartHostOn(const std::string& gameAddress) {
    host_ = std::make_unique<ChildProcess>(VeltriskExe(), GameHostArguments(frame_.handle(), gameAddress));
    ASSERT_TRUE(PumpUntil([&] { return !frame_.attached.empty(); })) << host_->Stderr();
    gameWindow_ = frame_.attached.front();
  }

  int GamePageLoads() const { return game_page::CountGamePageLoads(simulator_.Log()); }
  static GdkRectangle GameArea() { return {0, kStrip, kFrameWidth, kFrameHeight - kStrip}; }

  Simulator simulator_;
  TestFrame frame_;
  std::unique_ptr<ChildProcess> host_;
  platform::WindowHandle gameWindow_ = 0;
};

TEST_F(GameHost, AnnouncesItselfAndShowsTheGameBelowTheStrip) {
  StartHost();
  EXPECT_NE(host_->Stderr().find("veltrisk: role=game-host frameWnd=" + std::to_string(frame_.handle())),
            std::string::npos);
  // The announced window is the one now inside the frame's socket, and it fills it.
  EXPECT_EQ(frame_.socket->plug(), gameWindow_);
  ASSERT_TRUE(PumpUntil([&] {
    const GdkPoint at = gui_test::WindowPosition(gameWindow_);
    return at.x == 0 && at.y == kStrip;
  }));
  const std::string geometry = gui_test::Xdotool({"getwindowgeometry", std::to_string(gameWindow_)});
  EXPECT_NE(geometry.find("Geometry: 1000x670"), std::string::npos) << geometry;
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kFrameWidth, kFrameHeight}).get(), "gamehost-embedded");
}

TEST_F(GameHost, ReloadsTheStartAddressOnMessageAndOnF5) {
  StartHost();
  // Away from the game by a link (Tab reaches the help link, Enter follows it).
  const int before = GamePageLoads();
  gui_test::Xdotool({"key", "Tab", "Return"});
  ASSERT_TRUE(PumpUntil([&] { return host_->Stderr().find("单击事件:" + simulator_.base() + "/help") != std::string::npos; }))
      << host_->Stderr();
  ASSERT_TRUE(PumpUntil([&] { return simulator_.Log().find("GET /help") != std::string::npos; }));

  gui_test::Xdotool({"key", "F5"});
  ASSERT_TRUE(PumpUntil([&] { return GamePageLoads() == before + 1; })) << simulator_.Log();

  platform::PostMessage(gameWindow_, WM_GAMEWND_RELOAD, 0, 0);
  ASSERT_TRUE(PumpUntil([&] { return GamePageLoads() == before + 2; }));
  EXPECT_TRUE(host_->Running());
}

TEST_F(GameHost, TracesClicksInsideLinksAndSendsPopUpsToTheDefaultBrowser) {
  StartHost();
  const game_page::Layout layout = game_page::Locate(GameArea());
  ASSERT_TRUE(layout.found) << "banner image not found on screen";
  // The service button opens a pop-up: it goes to the default browser, the game stays.
  gui_test::Xdotool({"mousemove", std::to_string(layout.serviceButton.x), std::to_string(layout.serviceButton.y),
                     "click", "1"});
  ASSERT_TRUE(PumpUntil([&] { return RecordedAddresses().find(simulator_.base() + "/help") != std::string::npos; }));
  EXPECT_TRUE(game_page::Locate(GameArea(), 1000).found);
  // A button is no link.
  EXPECT_EQ(host_->Stderr().find("单击事件:"), std::string::npos);

  // The banner link holds an image: the click lands on the image.
  gui_test::Xdotool({"mousemove", std::to_string(layout.bannerImage.x), std::to_string(layout.bannerImage.y),
                     "click", "1"});
  ASSERT_TRUE(PumpUntil([&] {
    return host_->Stderr().find("单击事件:" + simulator_.base() + "/news\n") != std::string::npos;
  })) << host_->Stderr();
  // The trace shows where the link leads, not its query.
  EXPECT_EQ(host_->Stderr().find("from=banner"), std::string::npos) << host_->Stderr();
}

// Whether the engine's disk cache holds a record of `path`; each record names its address.
bool DiskCacheHolds(const std::string& path) {
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(WebCacheFolder(), error)) {
    if (!entry.is_regular_file(error)) continue;
    std::ostringstream record;
    record << std::ifstream(entry.path(), std::ios::binary).rdbuf();
    if (record.str().find(path) != std::string::npos) return true;
  }
  return false;
}

// 清除缓存 reaches the engine that shows the game: a static file of the game page, which the game
// host's engine keeps across reloads, is fetched anew after a cleaning.
TEST_F(GameHost, CacheCleaningEmptiesTheGameEnginesCachesToo) {
  const auto requests = [&](const std::string& path) {
    int count = 0;
    const std::string log = simulator_.Log();
    for (std::size_t at = log.find("GET " + path); at != std::string::npos; at = log.find("GET " + path, at + 1)) {
      ++count;
    }
    return count;
  };
  // The page reports its load event, which comes after its script, once the whole page is in.
  const auto reload = [&] {
    const int loaded = requests("/game-loaded");
    platform::PostMessage(gameWindow_, WM_GAMEWND_RELOAD, 0, 0);
    ASSERT_TRUE(PumpUntil([&] { return requests("/game-loaded") == loaded + 1; })) << simulator_.Log();
  };
  StartHost();
  ASSERT_TRUE(PumpUntil([&] { return requests("/game-loaded") == 1; })) << simulator_.Log();
  ASSERT_EQ(requests("/static/game.js"), 1);
  reload();
  ASSERT_EQ(requests("/static/game.js"), 1) << "the reload did not take the script from the engine's cache";
  // The engine writes its records out a moment after a load, and a cleaning before that leaves them
  // to be written: the cleaning comes once the script is on disk, as it is long before a player
  // cleans.
  ASSERT_TRUE(PumpUntil([] { return DiskCacheHolds("/static/game.js"); }));

  int cleaned = 0;
  platform::UiCallback report{[&] { ++cleaned; }};
  testing::internal::CaptureStderr();
  StartCacheCleanThread([window = gameWindow_] { return ClearGameCaches(window); }, report.Caller());
  const bool reported = PumpUntil([&] { return cleaned == 1; }, 60000);
  const std::string trace = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(reported);
  EXPECT_NE(trace.find("*******游戏进程:缓存已清理。************\n"), std::string::npos) << trace;
  reload();
  EXPECT_EQ(requests("/static/game.js"), 2);
  EXPECT_TRUE(host_->Running());
}

TEST_F(GameHost, ResizeShowsTheWindowAndCloseEndsTheProcess) {
  StartHost();
  // The embedder places the window; the message leaves it shown, both ways.
  EXPECT_EQ(platform::SendMessage(gameWindow_, WM_GAMEWND_RESIZE, 1, 0), 0);
  EXPECT_EQ(platform::SendMessage(gameWindow_, WM_GAMEWND_RESIZE, 0, 0), 0);
  EXPECT_TRUE(host_->Running());
  platform::SendMessage(gameWindow_, platform::WM_CLOSE, 0, 0);
  EXPECT_EQ(host_->WaitForExit(10000), 0);
}

TEST_F(GameHost, EndsWithStatusZeroWhenTheFrameWindowGoes) {
  StartHost();
  frame_.Destroy();
  gdk_display_flush(gdk_display_get_default());
  EXPECT_EQ(host_->WaitForExit(10000), 0);
}

TEST_F(GameHost, TheWatcherEndsAHostWhoseFrameWentAway) {
  // Nothing but the watcher can notice here: the game window was never embedded.
  ListeningFrame frame;
  ASSERT_TRUE(frame.Create());
  ChildProcess host(VeltriskExe(), GameHostArguments(frame.handle(), GameAddress(simulator_.base())));
  ASSERT_TRUE(PumpUntil([&] { return !frame.attached.empty(); })) << host.Stderr();
  EXPECT_TRUE(host.Running());
  frame.Destroy();
  gdk_display_flush(gdk_display_get_default());
  EXPECT_EQ(host.WaitForExit(10000), 0);
}

TEST_F(GameHost, AFrameThatIsNoWindowEndsTheProcessAtOnce) {
  ChildProcess host(VeltriskExe(), GameHostArguments(4242, GameAddress(simulator_.base())));
  EXPECT_EQ(host.WaitForExit(20000), 0);
  EXPECT_EQ(simulator_.Log().find("GET /play_gamecode"), std::string::npos);
}

// The game on a certificate nobody trusts is never shown: the notice says so (of the view's three
// notices, only this one's line runs over four and a half times the button's width), and 重试
// asks the server again.
TEST_F(GameHost, AGameOnACertificateNobodyTrustsShowsTheInsecureNoticeAndRetryAsksAgain) {
  Simulator untrusted(SelfSignedHttpsSwitches());
  StartHostOn(GameAddress(untrusted.base()));
  std::optional<notice_page::OnScreen> notice;
  ASSERT_TRUE(PumpUntil([&] { return (notice = notice_page::Find(GameArea())).has_value(); }, 60000))
      << host_->Stderr() << untrusted.Log();
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, kFrameWidth, kFrameHeight}).get(),
                           "gamehost-certificate-refused");
  EXPECT_GT(notice->textWidth, notice->retryWidth * 9 / 2) << notice->textWidth << " " << notice->retryWidth;
  EXPECT_GE(RefusedHandshakes(untrusted.Log()), 1) << untrusted.Log();

  const int refusedBefore = RefusedHandshakes(untrusted.Log());
  gui_test::ClickAt(notice->retry);
  ASSERT_TRUE(PumpUntil([&] { return RefusedHandshakes(untrusted.Log()) > refusedBefore; })) << untrusted.Log();
  EXPECT_EQ(untrusted.Log().find("GET /"), std::string::npos) << untrusted.Log();
  EXPECT_TRUE(host_->Running());
}

}  // namespace
