// A web view warmed up ahead of its first address, against the simulator, in a private X server.
#include <gtest/gtest.h>

#include <string>
#include <webkit2/webkit2.h>

#include "platform/main_loop_wait.h"
#include "platform/engine/web_view.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/simulator.h"

using testing_support::Simulator;

// After the warm-up, the first address is the first page of the history, whether it is asked for
// once the web process runs or while it still starts (a game handed over early).
TEST(WebView, AfterTheWarmUpTheFirstAddressIsTheFirstPage) {
  gui_test::StartGui();
  Simulator simulator;
  for (const bool waitForTheWebProcess : {true, false}) {
    SCOPED_TRACE(waitForTheWebProcess ? "web process running" : "web process starting");
    platform::WebView view({"unreachable", "gone", "insecure"});
    WebKitWebView* engine = view.engineView();
    view.WarmUp();
    if (waitForTheWebProcess) {
      // A script's answer comes from the web process.
      ASSERT_TRUE(gui_test::RunScriptUntilAnswered(engine, "1", 30000));
    }
    const std::string address = simulator.base() + "/help";
    view.Load(address);
    ASSERT_TRUE(platform::RunMainContextUntil(
        [&] {
          const char* uri = webkit_web_view_get_uri(engine);
          return uri != nullptr && address == uri && !webkit_web_view_is_loading(engine);
        },
        30000));
    const bool done =
        gui_test::RunScriptUntilAnswered(engine, "document.title = 'history ' + history.length;", 10000);
    // The title reaches this process after the script's answer.
    const auto title = [&] { return std::string(done ? webkit_web_view_get_title(engine) : ""); };
    ASSERT_TRUE(platform::RunMainContextUntil([&] { return title().starts_with("history "); }, 10000)) << title();
    EXPECT_EQ(title(), "history 1");
  }
}
