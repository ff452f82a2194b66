// What the player keeps and gets back, with the real launcher against the platform simulator: the
// simulator's keeper page counts its visits in localStorage (as a game keeps its progress) and
// reports what it found, so a test sees whether saved data survived a close, a cleaning or a crash.
// Then the platform unreachable at login, and back; and the platform on a certificate nobody trusts.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

#include "mainwindow/title_buttons.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/notice_page.h"
#include "tests/support/screen_changes.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using gui_test::PumpUntil;
using namespace testing_support;

namespace {

std::string Visit(int visit) { return "&now=" + std::to_string(visit) + " HTTP"; }

// The page's own report of `visit`: what it found saved before, "none" for nothing.
std::string FoundOnVisit(const std::string& log, int visit) {
  const std::size_t at = log.find(Visit(visit));
  if (at == std::string::npos) return "";
  const std::size_t had = log.rfind("had=", at);
  return log.substr(had + 4, at - had - 4);
}

// A loopback port on which nothing listens (yet).
int FreePort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof(address));
  socklen_t length = sizeof(address);
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
  close(probe);
  return ntohs(address.sin_port);
}

class SavedGameData : public LauncherSession {
 protected:
  SavedGameData() : LauncherSession({"--game-page", "keeper"}) {}

  void SetUp() override { PrepareDesktop(); }

  void TearDown() override {
    KillLauncher();
    for (pid_t pid : ProcessesWith(LauncherCopy())) kill(pid, SIGKILL);
  }

  // Starts the launcher on `site` (the fixture's simulator unless given) and logs in; the page's
  // report of `visit` tells what it found saved.
  std::string StartAndPlay(int visit) { return StartAndPlay(simulator_, visit); }
  std::string StartAndPlay(const Simulator& site, int visit) {
    StartLauncher(site.base());
    EXPECT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
    LogIn(false);
    return WaitForVisit(site, visit);
  }

  std::string WaitForVisit(int visit) { return WaitForVisit(simulator_, visit); }
  std::string WaitForVisit(const Simulator& site, int visit) {
    EXPECT_TRUE(PumpUntil([&] { return site.Log().find(Visit(visit)) != std::string::npos; }, 60000))
        << "visit " << visit << "\n" << site.Log() << launcher_->Stderr();
    return FoundOnVisit(site.Log(), visit);
  }

  // Close button, then 确定, right away: the launcher and the game host end.
  void CloseNormally() {
    const pid_t host = GameHost();
    ClickButton(TitleButton::kClose);
    AnswerPrompt("关闭提示", kPromptOk);
    ASSERT_EQ(launcher_->WaitForExit(30000), 0);
    ASSERT_TRUE(PumpUntil([&] { return ProcessGone(host); }, 30000));
  }

  // Tests run side by side: only this launcher's game host counts.
  pid_t GameHost() {
    const auto hosts = GameHosts();
    return hosts.size() == 1 ? hosts.front() : 0;
  }
};

TEST_F(SavedGameData, WhatThePageSavedSurvivesANormalCloseAndACacheCleaning) {
  EXPECT_EQ(StartAndPlay(1), "none");
  CloseNormally();
  EXPECT_EQ(StartAndPlay(2), "1");

  // The cleaning takes the caches, not what the page saved: the page, loaded again, finds it.
  // The window takes clicks again once the cleaning's overlay has gone.
  const gui_test::ScreenChanges screen;
  const std::size_t mark = screen.Mark();
  ClickButton(TitleButton::kCleanCache);
  unsigned long overlay = 0;
  ASSERT_TRUE(PumpUntil([&] { return (overlay = screen.ShownAt(mark, gui_test::WindowRect(mainWindow_))) != 0; }))
      << launcher_->Stderr();
  ASSERT_TRUE(PumpUntil([&] { return screen.HiddenSince(mark, overlay); }, 120000)) << launcher_->Stderr();
  ClickButton(TitleButton::kRefresh);
  EXPECT_EQ(WaitForVisit(3), "2");
  CloseNormally();
  EXPECT_EQ(StartAndPlay(4), "3");
}

// A site's first save is the one the launcher's own engine could take: the login page's engine
// ends as the game loads and saves, and an engine ending beside another deletes a local storage
// database that looks empty to it, as a first save does until its engine commits it. Each round
// is a new site (a simulator of its own), saved on for the first time.
TEST_F(SavedGameData, EverySitesFirstSaveSurvivesTheLoginAndANormalClose) {
  for (int round = 1; round <= 3; ++round) {
    const Simulator site({"--game-page", "keeper"});
    EXPECT_EQ(StartAndPlay(site, 1), "none") << "round " << round;
    CloseNormally();
    EXPECT_EQ(StartAndPlay(site, 2), "1") << "round " << round;
    CloseNormally();
  }
}

// A game host that ends comes back by itself; one that ends again within a minute is left ended,
// with the notice, until 刷新 or F5.
TEST_F(SavedGameData, AKilledGameHostComesBackByItselfAndOnceMoreThroughRefreshOrF5) {
  StartAndPlay(1);
  pid_t host = GameHost();
  ASSERT_NE(host, 0);
  int visits = 1;
  // Kills the game host once its window shows; true when the game then came back by itself.
  const auto killHost = [&] {
    EXPECT_TRUE(PumpUntil([&] { return ShowsItsWindow(host); }));
    kill(host, SIGKILL);
    const pid_t killed = host;
    const bool cameBack = PumpUntil(
        [&] {
          host = GameHost();
          return (host != 0 && host != killed && ShowsItsWindow(host)) || GameHostGoneShows();
        },
        60000);
    EXPECT_TRUE(cameBack) << launcher_->Stderr();
    return !GameHostGoneShows();
  };
  for (const bool refreshButton : {true, false}) {
    ASSERT_TRUE(killHost());
    // What the page had written is still there for the game host started in its place.
    ++visits;
    EXPECT_EQ(WaitForVisit(visits), std::to_string(visits - 1));
    ASSERT_FALSE(killHost());
    if (refreshButton) gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), "game-host-gone");
    // 刷新, or F5: a new game host on the same address.
    if (refreshButton) {
      ClickButton(TitleButton::kRefresh);
    } else {
      gui_test::Xdotool({"key", "F5"});
    }
    WaitForVisit(++visits);
    EXPECT_FALSE(GameHostGoneShows());
    host = GameHost();
    ASSERT_NE(host, 0);
  }

  // The launcher lost nothing: the boss key still hides and shows it.
  gui_test::Xdotool({"key", "F10"});
  EXPECT_TRUE(PumpUntil([&] { return !gui_test::IsShown(mainWindow_); }));
  gui_test::Xdotool({"key", "F10"});
  EXPECT_TRUE(PumpUntil([&] { return gui_test::IsShown(mainWindow_); }));
  EXPECT_TRUE(launcher_->Running());
}

TEST_F(SavedGameData, ACrashedWebProcessReloadsOnceThenShowsTheNotice) {
  StartAndPlay(1);
  const pid_t host = GameHost();
  ASSERT_NE(host, 0);
  // The engine's own web process, as a crash would end it (inside the sandbox when there is one).
  const auto crashWebProcess = [&] {
    pid_t webProcess = 0;
    ASSERT_TRUE(PumpUntil([&] { return (webProcess = EngineWebProcessOf(host)) != 0; }));
    kill(webProcess, SIGKILL);
  };
  crashWebProcess();
  // Loaded again by itself: the page runs and reports once more.
  WaitForVisit(2);

  // A second crash within the minute: the notice, no reload loop.
  crashWebProcess();
  const GdkRectangle area = GameArea();
  const GdkRectangle middle{area.x + area.width / 2 - 150, area.y + area.height / 2 - 20, 300, 90};
  ASSERT_TRUE(PumpUntil([&] { return notice_page::Find(middle).has_value(); }));
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), "game-web-process-crashed");
  EXPECT_EQ(simulator_.Log().find(Visit(3)), std::string::npos);

  // 刷新 loads the game again.
  ClickButton(TitleButton::kRefresh);
  WaitForVisit(3);
}

class UnreachablePlatform : public LauncherSession {
 protected:
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override { KillLauncher(); }
};

TEST_F(UnreachablePlatform, TheLoginShowsOurPageAndRetryLoadsTheLoginOnceThePlatformIsBack) {
  const std::string port = std::to_string(FreePort());
  StartLauncher("http://127.0.0.1:" + port);
  const unsigned long panel = gui_test::FindWindowByName("^Veltrisk登录器$", 60000);
  ASSERT_NE(panel, 0UL);
  const GdkRectangle place = gui_test::WindowRect(panel);
  const GdkRectangle page{place.x + place.width / 2 - 150, place.y + place.height / 2 - 40, 300, 120};
  std::optional<notice_page::OnScreen> notice;
  ASSERT_TRUE(PumpUntil([&] { return (notice = notice_page::Find(page)).has_value(); }, 60000)) << launcher_->Stderr();
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), "login-platform-unreachable");

  Simulator platform({"--port", port});
  gui_test::ClickAt(notice->retry);
  ASSERT_TRUE(PumpUntil([&] { return platform.Log().find("GET /client/gamecode/veltris/mac/") != std::string::npos; },
                        30000));
  EXPECT_TRUE(WaitForLoginScreen());
}

// The platform's site shows a certificate nobody trusts: the login page is not let in, and the
// login screen says why. (The version service's refusal: tests/update/version_query_test.cpp.)
class UntrustedPlatform : public LauncherSession {
 protected:
  UntrustedPlatform() : LauncherSession(SelfSignedHttpsSwitches()) {}
  void SetUp() override { PrepareDesktop(); }
  void TearDown() override { KillLauncher(); }
};

TEST_F(UntrustedPlatform, TheLoginSaysTheConnectionIsNotSecureAndRetryAsksAgain) {
  StartLauncher();
  ASSERT_TRUE(WaitForLoginScreen()) << launcher_->Stderr();
  const GdkRectangle place = gui_test::WindowRect(gui_test::FindWindowByName("^Veltrisk登录器$"));
  const GdkRectangle page{place.x + place.width / 2 - 400, place.y + place.height / 2 - 60, 800, 200};
  std::optional<notice_page::OnScreen> notice;
  ASSERT_TRUE(PumpUntil([&] { return (notice = notice_page::Find(page)).has_value(); }, 60000))
      << launcher_->Stderr() << simulator_.Log();
  gui_test::SaveScreenshot(gui_test::GrabScreen({0, 0, 1600, 900}).get(), "login-certificate-refused");
  // Of the login's three notices, only this one's line is over four and a half buttons wide.
  EXPECT_GT(notice->textWidth, notice->retryWidth * 9 / 2) << notice->textWidth << " " << notice->retryWidth;

  const int refusedBefore = RefusedHandshakes(simulator_.Log());
  EXPECT_GE(refusedBefore, 1) << simulator_.Log();
  gui_test::ClickAt(notice->retry);
  ASSERT_TRUE(PumpUntil([&] { return RefusedHandshakes(simulator_.Log()) > refusedBefore; })) << simulator_.Log();
  EXPECT_EQ(simulator_.Log().find("GET /"), std::string::npos) << simulator_.Log();
}

}  // namespace
