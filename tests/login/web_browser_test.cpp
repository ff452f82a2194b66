// The embedded browser against the simulator's login page, in a private X server.
#include <gtest/gtest.h>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#include "login/web_browser_base.h"
#include "platform/main_loop_wait.h"
#include "platform/window/dialog.h"
#include "tests/support/default_browser_stub.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/simulator.h"

using namespace testing_support;

namespace {

// Records every hook and cancels navigations to addresses holding the marker.
class RecordingBrowser : public CWebBrowserBase {
 public:
  // The host is borrowed, not owned. Each test's browser is a local of the test body, so it is
  // gone before the fixture destroys host_.
  explicit RecordingBrowser(platform::Dialog* host) : host_(host) {}
  std::vector<std::string> completed;
  std::vector<std::string> navigations;
  std::vector<std::string> cancelled;

 protected:
  platform::Dialog* GetHostWindow() override { return host_; }
  void OnDocumentComplete(const std::string& address) override { completed.push_back(address); }
  void OnBeforeNavigate2(const std::string& address, bool* cancel) override {
    // Recorded before the marker is looked for, so a cancelled address stands in both navigations
    // and cancelled.
    navigations.push_back(address);
    if (address.find("play_gamecode") != std::string::npos) {
      *cancel = true;
      cancelled.push_back(address);
    }
  }

 private:
  platform::Dialog* host_;
};

class WebBrowserBase : public ::testing::Test {
 protected:
  // A failed ASSERT here keeps the test body from running. The 800 by 600 size is what the
  // placement test later expects of a browser that was given no rectangle.
  void SetUp() override {
    gui_test::StartGui();
    ASSERT_TRUE(host_.Create());
    host_.SetPlacement({0, 0, 800, 600});
    host_.Show();
  }

  // Evaluation is asynchronous: the callback sets the local flag while the main context runs, for
  // at most 10 seconds. The flag tells that evaluation ended, not that the script succeeded, so
  // the tests check its effects themselves.
  void RunScript(RecordingBrowser& browser, const std::string& script) {
    bool done = false;
    webkit_web_view_evaluate_javascript(
        browser.view(), script.c_str(), -1, nullptr, nullptr, nullptr,
        [](GObject*, GAsyncResult*, gpointer flag) { *static_cast<bool*>(flag) = true; }, &done);
    platform::RunMainContextUntil([&] { return done; }, 10000);
  }

  Simulator simulator_;
  platform::Dialog host_;
};

}  // namespace

TEST_F(WebBrowserBase, PlacementFollowsTheRectangle) {
  RecordingBrowser browser(&host_);
  // The four numbers are edges, not a size: left 10, top 20, right 110 and bottom 70 give a view
  // 100 wide and 50 high.
  ASSERT_TRUE(browser.SetObjectRect({10, 20, 110, 70}));  // stored only, before activation
  ASSERT_TRUE(browser.InPlaceActivate());
  ASSERT_TRUE(browser.InPlaceActivate());  // a second activation changes nothing
  GtkWidget* view = browser.GetIEServerWindow();
  // GTK allocates sizes from the main loop, so the width is awaited before the whole allocation is
  // read.
  platform::RunMainContextUntil([&] { return gtk_widget_get_allocated_width(view) == 100; }, 5000);
  GtkAllocation area;
  gtk_widget_get_allocation(view, &area);
  EXPECT_EQ(area.x, 10);
  EXPECT_EQ(area.y, 20);
  EXPECT_EQ(area.width, 100);
  EXPECT_EQ(area.height, 50);

  // An empty rectangle hides the view, and the next one with an area shows it again without
  // another activation.
  browser.SetObjectRect({});
  EXPECT_FALSE(gtk_widget_get_visible(view));
  browser.SetObjectRect({0, 0, 300, 200});
  EXPECT_TRUE(gtk_widget_get_visible(view));

  // With no rectangle set beforehand, activation takes the host's whole area.
  RecordingBrowser whole(&host_);
  ASSERT_TRUE(whole.InPlaceActivate());
  EXPECT_EQ(whole.objectRect().Width(), 800);
  EXPECT_EQ(whole.objectRect().Height(), 600);
}

TEST_F(WebBrowserBase, LoginNavigationIsSeenAndCancelled) {
  RecordingBrowser browser(&host_);
  ASSERT_TRUE(browser.InPlaceActivate());
  const std::string login = simulator_.base() + "/client/gamecode/veltris/mac/00-11-22-33-44-55/";
  browser.Navigate(login);
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return !browser.completed.empty(); }, 30000));
  EXPECT_EQ(browser.completed.front(), login);
  // An ASSERT, because front() on an empty vector is undefined behaviour.
  ASSERT_FALSE(browser.navigations.empty());
  EXPECT_EQ(browser.navigations.front(), login);

  RunScript(browser,
            "document.getElementById('account').value='player1';"
            "document.getElementById('password').value='secret';"
            "document.querySelector('form').submit();");
  // Submitting the form leads to an address with the marker, which the hook cancels. The wait is
  // therefore on the cancelled list, as completed already holds the login page.
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return !browser.cancelled.empty(); }, 30000));
  // The address exactly as the browser has it: percent escapes intact.
  EXPECT_NE(browser.cancelled.front().find("/play_gamecode/veltris/?sid=1&svname=%E5%8F%8C"), std::string::npos)
      << browser.cancelled.front();
}

TEST_F(WebBrowserBase, NewWindowsGoToTheDefaultBrowser) {
  InstallDefaultBrowserStub();
  // The record may already hold addresses, so the test compares against this starting text.
  const std::string before = RecordedAddresses();
  RecordingBrowser browser(&host_);
  ASSERT_TRUE(browser.InPlaceActivate());
  // Without this setting WebKit blocks window.open calls that no user gesture started, and the
  // script below has none.
  webkit_settings_set_javascript_can_open_windows_automatically(webkit_web_view_get_settings(browser.view()),
                                                               TRUE);
  browser.Navigate(simulator_.base() + "/help");
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return !browser.completed.empty(); }, 30000));
  // Two windows are requested, but only the http one may reach the default browser. The exact
  // comparison at the end would fail if the file address were recorded too.
  RunScript(browser, "window.open('" + simulator_.base() + "/news'); window.open('file:///etc/passwd');");
  platform::RunMainContextUntil([&] { return RecordedAddresses() != before; }, 10000);
  // A link that opens a new window takes the same way.
  RunScript(browser,
            "var a = document.createElement('a'); a.href = '/help?second'; a.target = '_blank';"
            "document.body.appendChild(a); a.click();");
  // The result of this wait is not checked: after a timeout the comparison below fails and shows
  // what was recorded. The relative link is expected there as a full address on the simulator's
  // base.
  platform::RunMainContextUntil([&] { return RecordedAddresses().find("second") != std::string::npos; }, 10000);
  EXPECT_EQ(RecordedAddresses(), before + simulator_.base() + "/news\n" + simulator_.base() + "/help?second\n");
  // The page itself stayed where it was.
  EXPECT_EQ(std::string(webkit_web_view_get_uri(browser.view())), simulator_.base() + "/help");
}
