#pragma once
// A plain window for the window-layer tests: paints what the test tells it and counts the presses
// on its background.

#include <cairo.h>

#include <functional>

#include "platform/window/dialog.h"
#include "tests/support/gui_test_support.h"

namespace gui_test {

inline void Fill(cairo_t* cr, const Rgb& colour) {
  cairo_set_source_rgb(cr, colour.r / 255.0, colour.g / 255.0, colour.b / 255.0);
}

class PaintedWindow : public platform::Dialog {
 public:
  using Dialog::Dialog;
  std::function<void(cairo_t*)> paint;
  int presses = 0;

 protected:
  void OnPaint(cairo_t* cr) override { paint(cr); }
  void OnBackgroundPress(const GdkEventButton&) override { ++presses; }
};

}  // namespace gui_test
