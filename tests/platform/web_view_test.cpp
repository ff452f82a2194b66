// A web view that shares another's web process, against the simulator, in a private X server.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <unistd.h>
#include <webkit2/webkit2.h>

#include "platform/main_loop_wait.h"
#include "platform/engine/web_view.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/launcher_session.h"
#include "tests/support/simulator.h"

using testing_support::Simulator;

namespace {

bool Loaded(WebKitWebView* view, const std::string& address) {
  return platform::RunMainContextUntil(
      [&] {
        const char* uri = webkit_web_view_get_uri(view);
        return uri != nullptr && address == uri && !webkit_web_view_is_loading(view);
      },
      30000);
}

}  // namespace

// The game's view takes over the login page's web process, warmed up ahead: no process is started
// for it, it stays when the login's view goes, and its first address is the first page of its
// history.
TEST(WebView, OneThatSharesAnothersProcessStartsNoneAndHasAHistoryOfItsOwn) {
  gui_test::StartGui();
  Simulator simulator;
  auto first = std::make_unique<platform::WebView>(platform::WebViewNotices{"unreachable", "gone", "insecure"});
  first->Load(simulator.base() + "/help");
  ASSERT_TRUE(Loaded(first->engineView(), simulator.base() + "/help"));
  const pid_t webProcess = EngineWebProcessOf(getpid());
  ASSERT_NE(webProcess, 0);

  platform::WebView second({"unreachable", "gone", "insecure"}, {}, {}, first.get());
  second.WarmUp();
  ASSERT_TRUE(gui_test::RunScriptUntilAnswered(second.engineView(), "1", 30000));
  first.reset();
  const std::string address = simulator.base() + "/news";
  second.Load(address);
  WebKitWebView* engine = second.engineView();
  ASSERT_TRUE(Loaded(engine, address));
  EXPECT_EQ(EngineWebProcessOf(getpid()), webProcess);
  const bool done = gui_test::RunScriptUntilAnswered(engine, "document.title = 'history ' + history.length;", 10000);
  // The title reaches this process after the script's answer.
  const auto title = [&] { return std::string(done ? webkit_web_view_get_title(engine) : ""); };
  ASSERT_TRUE(platform::RunMainContextUntil([&] { return title().starts_with("history "); }, 10000)) << title();
  EXPECT_EQ(title(), "history 1");
}
