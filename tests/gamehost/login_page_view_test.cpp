// The login page's view, as the game host makes it, against the simulator's pages in a private X
// server: new windows, downloads, dialogs, the right-click menu and a certificate nobody trusts.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/web_view.h"
#include "gamehost/page_dialogs.h"
#include "platform/main_loop_wait.h"
#include "platform/window/dialog.h"
#include "tests/support/default_browser_stub.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/self_signed_certificate.h"
#include "tests/support/simulator.h"
#include "tests/support/temp_home.h"
#include "tests/support/window_facts.h"

using namespace testing_support;

namespace {

// The login page's view as the game host's login window makes it (gamehost/login_window.h): the
// program's web view with the login's notices and the page's dialogs in the program's box, here
// in the test's own window, recording every finished document.
struct RecordingBrowser {
  explicit RecordingBrowser(platform::Dialog& host)
      : dialogs(host),
        view({"无法连接到Nurvo平台，请检查网络后点击重试。", "登录页面已退出，点击重试重新载入。",
              "与Nurvo平台的连接不安全（无法验证网站的安全证书），请稍后点击重试。"},
             {.documentComplete =
                  [this](const std::string& address) {
                    dialogs.NewDocument();
                    loaded.push_back(address);
                  },
              .pageDialog = [this](const platform::PageDialog& dialog) { return dialogs.Show(dialog); }}) {
    host.PlaceChild(view.widget(), {0, 0, 800, 600});
    gtk_widget_show(view.widget());
  }

  std::vector<std::string> loaded;
  PageDialogs dialogs;
  platform::WebView view;
};

class LoginPageView : public ::testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    ASSERT_TRUE(host_.Create());
    host_.SetPlacement({0, 0, 800, 600});
    host_.Show();
  }

  void RunScript(platform::WebView& browser, const std::string& script) {
    gui_test::RunScriptUntilAnswered(browser.engineView(), script, 10000);
  }

  // The page's title, where the scripts below leave what they found.
  static std::string Title(platform::WebView& browser) {
    const char* title = webkit_web_view_get_title(browser.engineView());
    return title == nullptr ? "" : title;
  }

  Simulator simulator_;
  platform::Dialog host_;
};

// Windows of the display that are on screen: a menu that comes up is one more.
std::size_t ShownWindows() {
  const std::vector<unsigned long> windows = gui_test::TopWindows();
  return static_cast<std::size_t>(std::count_if(windows.begin(), windows.end(), gui_test::IsShown));
}

}  // namespace

TEST_F(LoginPageView, NewWindowsGoToTheDefaultBrowser) {
  InstallDefaultBrowserStub();
  const std::string before = RecordedAddresses();
  RecordingBrowser recording(host_);
  platform::WebView& browser = recording.view;
  webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(browser.engineView()),
                                                               TRUE);
  browser.Load(simulator_.base() + "/help");
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return !recording.loaded.empty(); }, 30000));
  RunScript(browser, "window.open('" + simulator_.base() + "/news'); window.open('file:///etc/passwd');");
  platform::RunMainContextUntil([&] { return RecordedAddresses() != before; }, 10000);
  // A link that opens a new window takes the same way.
  RunScript(browser,
            "var a = document.createElement('a'); a.href = '/help?second'; a.target = '_blank';"
            "document.body.appendChild(a); a.click();");
  platform::RunMainContextUntil([&] { return RecordedAddresses().find("second") != std::string::npos; }, 10000);
  EXPECT_EQ(RecordedAddresses(), before + simulator_.base() + "/news\n" + simulator_.base() + "/help?second\n");
  // The page itself stayed where it was.
  EXPECT_EQ(std::string(webkit_web_view_get_uri(browser.engineView())), simulator_.base() + "/help");
}

// The simulator's hostile page (demo/README.md) in the login browser: its downloads are never
// written, the one the player clicks goes to the default browser, and a link to another site is
// followed, as a sign-in elsewhere needs.
TEST_F(LoginPageView, DownloadsAreRefusedAndOtherSitesFollowed) {
  InstallDefaultBrowserStub();
  RecordingBrowser recording(host_);
  platform::WebView& browser = recording.view;
  browser.Load(simulator_.base() + "/hostile/page");
  ASSERT_TRUE(platform::RunMainContextUntil(
      [&] { return simulator_.Log().find("GET /hostile/report?armed ") != std::string::npos; }, 30000))
      << simulator_.Log();
  // The page's first link downloads, its third goes to another site.
  const GdkPoint page = gui_test::WindowPosition(host_.handle());
  gui_test::ClickAt({page.x + 40 + 100, page.y + 40 + 40});
  const std::string clicked = simulator_.base() + "/hostile/clicked-evil.sh\n";
  EXPECT_TRUE(platform::RunMainContextUntil([&] { return RecordedAddresses() == clicked; }, 30000))
      << RecordedAddresses();
  gui_test::ClickAt({page.x + 520 + 100, page.y + 40 + 40});
  const std::string elsewhere =
      "http://localhost" + simulator_.base().substr(simulator_.base().rfind(':')) + "/hostile/elsewhere";
  EXPECT_TRUE(platform::RunMainContextUntil(
      [&] { return !recording.loaded.empty() && recording.loaded.back() == elsewhere; }, 30000))
      << simulator_.Log();
  EXPECT_EQ(FilesNamedWith(ProcessHome().root(), "evil"), std::vector<std::string>{});
  EXPECT_EQ(RecordedAddresses(), clicked);
}

TEST_F(LoginPageView, ThePagesDialogsAndRightClickMenuAreTheProgramsOwn) {
  RecordingBrowser recording(host_);
  platform::WebView& browser = recording.view;
  browser.Load(simulator_.base() + "/client/gamecode/veltris/mac/00-11-22-33-44-55/");
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return !webkit_web_view_is_loading(browser.engineView()); }, 30000));

  // The box titled with the program's name alone comes up over the page, and the page gets the
  // player's answer. The box runs a loop of its own, so the player answers from another thread.
  for (const auto& [key, answer] : {std::pair{"Return", "true"}, std::pair{"Escape", "false"}}) {
    std::thread player([key = std::string(key)] {
      const unsigned long box = gui_test::FindWindowByName("^Veltrisk$", 30000);
      if (box == 0) return;
      gui_test::Xdotool({"windowfocus", "--sync", std::to_string(box)});
      gui_test::Xdotool({"key", key});
    });
    RunScript(browser, "setTimeout(() => { document.title = 'answer ' + confirm('记住账号？'); }, 0);");
    EXPECT_TRUE(platform::RunMainContextUntil([&] { return Title(browser) == std::string("answer ") + answer; }, 30000))
        << key << ": " << Title(browser);
    player.join();
  }

  // A right click beside the form offers nothing (the engine's Back, Forward, Reload are gone);
  // in the account field its editing items still come up.
  RunScript(browser, "const r = document.getElementById('account').getBoundingClientRect();"
                     "document.title = Math.round(r.left + 20) + ' ' + Math.round(r.top + r.height / 2);");
  int fieldX = 0, fieldY = 0;
  platform::RunMainContextUntil([&] { return std::sscanf(Title(browser).c_str(), "%d %d", &fieldX, &fieldY) == 2; }, 10000);
  ASSERT_EQ(std::sscanf(Title(browser).c_str(), "%d %d", &fieldX, &fieldY), 2) << Title(browser);
  const GdkPoint page = gui_test::WindowPosition(host_.handle());
  const std::size_t before = ShownWindows();
  gui_test::ClickAt({page.x + 5, page.y + 590}, 3);
  gui_test::PumpFor(1000);
  EXPECT_EQ(ShownWindows(), before);
  gui_test::ClickAt({page.x + fieldX, page.y + fieldY}, 3);
  EXPECT_TRUE(platform::RunMainContextUntil([&] { return ShownWindows() > before; }, 10000));
  gui_test::Xdotool({"key", "Escape"});
  EXPECT_TRUE(platform::RunMainContextUntil([&] { return ShownWindows() == before; }, 10000));
}

// The page on a certificate nobody trusts is never shown: the notice names the problem and offers
// 重试 alone, which asks the server again.
TEST_F(LoginPageView, ACertificateNobodyTrustsShowsTheInsecureNoticeAndRetryAsksAgain) {
  Simulator untrusted(SelfSignedHttpsSwitches());
  RecordingBrowser recording(host_);
  platform::WebView& browser = recording.view;
  const auto noticeLoadedFor = [&](const std::string& address) {
    return !recording.loaded.empty() && recording.loaded.back() == address &&
           !webkit_web_view_is_loading(browser.engineView());
  };
  // What the page says, and every control it offers: "<text>|<control> <where it leads>|…".
  const auto notice = [&] {
    RunScript(browser, "document.title = [document.body.firstChild.textContent].concat("
                       "Array.from(document.querySelectorAll('a, button, input, form, [onclick]'),"
                       "  c => c.textContent + ' ' + c.href)).join('|');");
    // The title reaches this process after the script's answer.
    platform::RunMainContextUntil([&] { return !Title(browser).empty(); }, 10000);
    return Title(browser);
  };
  const std::string insecure = "与Nurvo平台的连接不安全（无法验证网站的安全证书），请稍后点击重试。|重试 ";

  const std::string login = untrusted.base() + "/client/gamecode/veltris/mac/00-11-22-33-44-55/";
  browser.Load(login);
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return noticeLoadedFor(login); }, 30000)) << untrusted.Log();
  EXPECT_EQ(notice(), insecure + login) << untrusted.Log();
  EXPECT_EQ(untrusted.Log().find("GET /"), std::string::npos) << untrusted.Log();
  EXPECT_GE(RefusedHandshakes(untrusted.Log()), 1) << untrusted.Log();

  // 重试, clicked.
  RunScript(browser, "const r = document.getElementById('retry').getBoundingClientRect();"
                     "document.title = Math.round(r.left + r.width / 2) + ' ' + Math.round(r.top + r.height / 2);");
  int retryX = 0, retryY = 0;
  platform::RunMainContextUntil(
      [&] { return std::sscanf(Title(browser).c_str(), "%d %d", &retryX, &retryY) == 2; }, 10000);
  ASSERT_EQ(std::sscanf(Title(browser).c_str(), "%d %d", &retryX, &retryY), 2) << Title(browser);
  const int refusedBefore = RefusedHandshakes(untrusted.Log());
  const GdkPoint page = gui_test::WindowPosition(host_.handle());
  gui_test::ClickAt({page.x + retryX, page.y + retryY});
  // A new notice: its document has no title yet.
  ASSERT_TRUE(platform::RunMainContextUntil(
      [&] {
        return RefusedHandshakes(untrusted.Log()) > refusedBefore && Title(browser).empty() && noticeLoadedFor(login);
      },
      30000))
      << untrusted.Log();
  EXPECT_EQ(notice(), insecure + login) << untrusted.Log();
  EXPECT_EQ(untrusted.Log().find("GET /"), std::string::npos) << untrusted.Log();

  // A server that speaks no TLS on an https address gives no secure connection either.
  const std::string plain = "https://" + simulator_.base().substr(std::string("http://").size()) + "/help";
  browser.Load(plain);
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return noticeLoadedFor(plain); }, 30000)) << simulator_.Log();
  EXPECT_EQ(notice(), insecure + plain);
}
