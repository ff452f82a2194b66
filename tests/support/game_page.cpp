#include "tests/support/game_page.h"

#include <chrono>
#include <libsoup/soup.h>
#include <thread>
#include <webkit2/webkit2.h>

#include "platform/main_loop_wait.h"
#include "platform/engine/web_session.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/simulator.h"

namespace game_page {

namespace {

// The banner picture runs from violet to blue; the service button is gold.
bool IsBannerBlue(const gui_test::Rgb& c) { return c.b >= 195 && c.r <= 100 && c.g <= 135; }
bool IsButtonGold(const gui_test::Rgb& c) { return c.r >= 200 && c.g >= 120 && c.g <= 225 && c.b <= 130; }

// The start values let the first Add set all four edges, and `right` stays -1 until then, which is
// what Empty tests. The edges are inclusive and relative to the grabbed area, so Middle adds the
// area's origin.
struct Box {
  int left = 1 << 30;
  int top = 1 << 30;
  int right = -1;
  int bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    top = std::min(top, y);
    right = std::max(right, x);
    bottom = std::max(bottom, y);
  }
  bool Empty() const { return right < 0; }
  GdkPoint Middle(const GdkRectangle& area) const { return {area.x + (left + right) / 2, area.y + (top + bottom) / 2}; }
};

Layout LocateOnce(const GdkRectangle& area) {
  // The top bar is the page's first 40 pixels.
  const GdkRectangle bar{area.x, area.y, area.width, 40};
  platform::SurfacePtr shot = gui_test::GrabScreen(bar);
  // The banner is the widest band of mostly blue columns (the emblem on the left is small).
  Box banner;
  Box band;
  int gap = 0;
  for (int x = 0; x <= bar.width; ++x) {
    int blue = 0;
    for (int y = 0; x < bar.width && y < bar.height; ++y) {
      if (IsBannerBlue(gui_test::PixelOf(shot.get(), x, y))) ++blue;
    }
    // A column is blue from 8 matching pixels on. Up to 4 other columns in a row are bridged and
    // the fifth closes the band: blue at 100 to 180 and 184 to 300 makes one band from 100 to 300.
    if (blue >= 8) {
      band.Add(x, 0);
      gap = 0;
    } else if (!band.Empty() && ++gap > 4) {
      if (band.right - band.left > banner.right - banner.left) banner = band;
      band = Box{};
    }
  }
  Layout layout;
  // A narrower band is not taken for the banner; `found` stays false and Locate tries again.
  if (banner.Empty() || banner.right - banner.left < 60) return layout;
  // The band only recorded columns, all with y 0, so it is given the bar's full height here. The
  // middle then lies at y 19 of the 40 rows.
  banner.top = 0;
  banner.bottom = bar.height - 1;
  Box button;
  for (int y = 0; y < bar.height; ++y) {
    for (int x = banner.right + 1; x < bar.width; ++x) {
      if (IsButtonGold(gui_test::PixelOf(shot.get(), x, y))) button.Add(x, y);
    }
  }
  if (button.Empty()) return layout;
  layout.found = true;
  layout.bannerImage = banner.Middle(bar);
  layout.serviceButton = button.Middle(bar);
  return layout;
}

}  // namespace

void LogInToSimulator(const std::string& simulatorBase) {
  WebKitWebsiteDataManager* data = webkit_web_context_get_website_data_manager(platform::SharedWebContext());
  WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(data);
  GUri* address = g_uri_parse(simulatorBase.c_str(), G_URI_FLAGS_NONE, nullptr);
  SoupCookie* session = soup_cookie_new("nurvo_session", "test-session", g_uri_get_host(address), "/", 24 * 3600);
  g_uri_unref(address);
  bool stored = false;
  webkit_cookie_manager_add_cookie(
      cookies, session, nullptr,
      [](GObject* manager, GAsyncResult* result, gpointer flag) {
        webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(manager), result, nullptr);
        *static_cast<bool*>(flag) = true;
      },
      &stored);
  soup_cookie_free(session);
  // The cookie is added asynchronously and the callback arrives through the main loop, so the loop
  // has to run until the flag is set.
  platform::RunMainContextUntil([&] { return stored; }, 20000);
}

std::string GameAddress(const std::string& simulatorBase) {
  return simulatorBase + "/play_gamecode/veltris/?sid=1&svname=S1";
}

int CountGamePageLoads(const std::string& simulatorLog) {
  return testing_support::CountRequests(simulatorLog, "GET /play_gamecode/");
}

Layout Locate(const GdkRectangle& area, int timeoutMs) {
  Layout layout;
  gui_test::PumpUntil(
      [&] {
        layout = LocateOnce(area);
        return layout.found;
      },
      timeoutMs);
  return layout;
}

}  // namespace game_page
