#include "tests/support/uninstall_question.h"

#include <utility>

#include "skin/png_image.h"
#include "tests/support/gui_test_support.h"

namespace gui_test {

namespace {

// How many pixels of the question's area differ from its background picture.
int DrawnPixels(cairo_surface_t* shot, const cairo_rectangle_int_t& area) {
  static const platform::SurfacePtr background = LoadPngImage(304);
  int differing = 0;
  for (int y = area.y; y < area.y + area.height; ++y) {
    for (int x = area.x; x < area.x + area.width; ++x) {
      if (!Near(PixelOf(shot, x, y), PixelOf(background.get(), x, y), 8)) ++differing;
    }
  }
  return differing;
}

// A box not painted yet is all black, which the texts' areas alone would take for drawn; the blank
// area left of its buttons shows the background only once it is.
bool QuestionDrawn(cairo_surface_t* shot) {
  return DrawnPixels(shot, {5, 50, 30, 40}) < 5 && DrawnPixels(shot, {85, 7, 100, 25}) > 30 &&
         DrawnPixels(shot, {28, 33, 220, 30}) > 100;
}

}  // namespace

platform::SurfacePtr DrawnUninstallQuestion(GdkPoint at) {
  platform::SurfacePtr shot;
  const bool drawn = PumpUntil([&] {
    shot = GrabScreen({at.x, at.y, 256, 109});
    return QuestionDrawn(shot.get());
  });
  return drawn ? std::move(shot) : nullptr;
}

}  // namespace gui_test
