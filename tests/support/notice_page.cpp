/*
 * Finds the notice by colour alone in a single screenshot of the area. Gold pixels give the
 * button's bounding box, and light pixels in the rows above that box give the message's width.
 */
#include "tests/support/notice_page.h"

#include <algorithm>

#include "tests/support/gui_test_support.h"

namespace notice_page {

namespace {

bool IsGold(const gui_test::Rgb& pixel) { return pixel.r > 200 && pixel.g > 140 && pixel.g < 235 && pixel.b < 140; }
// The text's #fff3cd and the lighter half of its smoothed edges.
bool IsText(const gui_test::Rgb& pixel) { return pixel.r > 180 && pixel.g > 170 && pixel.b > 120; }

}  // namespace

std::optional<OnScreen> Find(const GdkRectangle& area) {
  const platform::SurfacePtr shot = gui_test::GrabScreen(area);
  // The box starts inside out, so the first gold pixel sets all four edges.
  int left = area.width, right = -1, top = area.height, bottom = -1, gold = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      if (!IsGold(gui_test::PixelOf(shot.get(), x, y))) continue;
      ++gold;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  // Fewer than 160 gold pixels count as no button, which also keeps the inside-out box out of the
  // sums below.
  if (gold < 160) return std::nullopt;
  OnScreen notice;
  notice.retry = {area.x + (left + right) / 2, area.y + (top + bottom) / 2};
  notice.retryWidth = right - left + 1;
  // The message stands above the button; each of its lines is centred.
  for (int y = 0; y < top; ++y) {
    int lineLeft = area.width, lineRight = -1;
    for (int x = 0; x < area.width; ++x) {
      if (!IsText(gui_test::PixelOf(shot.get(), x, y))) continue;
      lineLeft = std::min(lineLeft, x);
      lineRight = std::max(lineRight, x);
    }
    // A row without text gives -1 - 400 + 1 = -400 in an area 400 wide, so the maximum ignores it.
    notice.textWidth = std::max(notice.textWidth, lineRight - lineLeft + 1);
  }
  return notice;
}

}  // namespace notice_page
