// Colour-keyed and per-pixel-alpha windows, with and without a compositor: what they leave out is
// neither seen nor clicked.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/window/dialog.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/painted_window.h"

using gui_test::GrabScreen;
using gui_test::PixelOf;
using gui_test::PumpUntil;
using gui_test::Rgb;
using gui_test::Xdotool;

namespace {

constexpr Rgb kBlue{20, 40, 200};
constexpr Rgb kRed{220, 30, 30};
constexpr Rgb kKeyGreen{0, 255, 0};
constexpr Rgb kYellow{250, 220, 40};
constexpr GdkRectangle kPlace{200, 200, 200, 200};

using Painted = gui_test::PaintedWindow;
using gui_test::Fill;

// Grabs the screen anew on each call, so a condition that polls it inside PumpUntil sees the
// window's later drawing. The grab is one pixel in size, hence the read at 0, 0.
Rgb ScreenPixel(int x, int y) { return PixelOf(GrabScreen({x, y, 1, 1}).get(), 0, 0); }

// The click goes to whichever window takes input at that screen position, not to a chosen window.
// That is how the tests tell a hole from a painted part.
void Click(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"}); }

class LayeredWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    beneath_.paint = [](cairo_t* cr) {
      Fill(cr, kBlue);
      cairo_paint(cr);
    };
    ASSERT_TRUE(beneath_.Create());
    beneath_.SetPlacement(kPlace);
    beneath_.Show();
    // The blue must be on the screen before a test covers it, since the tests take blue as the
    // sign of a hole. If this wait fails, gtest does not run the test body.
    ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kPlace.x + 100, kPlace.y + 100) == kBlue; }));
  }
  // A per-pixel-alpha window at kPlace showing `picture`.
  static void ShowPicture(Painted& layered, cairo_surface_t* picture) {
    // The content comes from ShowLayeredPicture alone, so the paint callback draws nothing.
    layered.paint = [](cairo_t*) {};
    ASSERT_TRUE(layered.Create());
    // Only a position is given here. The size is expected to come from the picture, which the
    // per-pixel-alpha test checks as 200 x 200.
    layered.SetPosition(kPlace.x, kPlace.y);
    layered.ShowLayeredPicture(picture);
    layered.Show();
  }

  Painted beneath_;
};

TEST_F(LayeredWindowTest, AColourKeyCutsItsPixelsOut) {
  Painted keyed;
  keyed.paint = [](cairo_t* cr) {
    Fill(cr, kKeyGreen);
    cairo_paint(cr);
    Fill(cr, kRed);
    // The square covers 70 to 129 on both axes, so the edge checks below expect column 69 to be
    // cut out and column 70 to be red.
    cairo_rectangle(cr, 70, 70, 60, 60);
    cairo_fill(cr);
  };
  ASSERT_TRUE(keyed.Create());
  keyed.SetPlacement(kPlace);
  // This is the same colour as kKeyGreen, which fills everything around the square. The two must
  // stay equal, or the surroundings would show green instead of the blue window.
  keyed.SetColorKey(0x00FF00);
  keyed.Show();
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kPlace.x + 100, kPlace.y + 100) == kRed; }));
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kPlace.x + 10, kPlace.y + 10) == kBlue; }));
  gui_test::SaveScreenshot(GrabScreen(kPlace).get(), "layered-colour-key");
  EXPECT_EQ(ScreenPixel(kPlace.x + 69, kPlace.y + 100), kBlue);
  EXPECT_EQ(ScreenPixel(kPlace.x + 70, kPlace.y + 100), kRed);

  Click(kPlace.x + 10, kPlace.y + 10);
  // Each click is waited for before the next is sent, so the counts can be told apart. The last
  // check shows that the click on the red square did not reach the window beneath as well.
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 1; }));
  Click(kPlace.x + 100, kPlace.y + 100);
  ASSERT_TRUE(PumpUntil([&] { return keyed.presses == 1; }));
  EXPECT_EQ(beneath_.presses, 1);
}

// Left half transparent, right half yellow at `alpha`.
platform::SurfacePtr HalfYellow(double alpha) {
  platform::SurfacePtr picture = platform::NewImageSurface(200, 200);
  cairo_t* cr = cairo_create(picture.get());
  cairo_set_source_rgba(cr, kYellow.r / 255.0, kYellow.g / 255.0, kYellow.b / 255.0, alpha);
  // Only columns 100 to 199 are painted; the left half keeps the new surface's initial content,
  // which the tests count on being transparent.
  cairo_rectangle(cr, 100, 0, 100, 200);
  cairo_fill(cr);
  cairo_destroy(cr);
  return picture;
}

TEST_F(LayeredWindowTest, PerPixelAlphaShowsThePictureAndLetsClicksThroughItsHoles) {
  // Full alpha makes the yellow comparable exactly. This test starts no compositor, so nothing
  // could blend a partial alpha with the window below.
  const platform::SurfacePtr picture = HalfYellow(1.0);
  Painted layered(nullptr, platform::WindowStyle{.perPixelAlpha = true});
  ShowPicture(layered, picture.get());
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kPlace.x + 150, kPlace.y + 100) == kYellow; }));
  ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kPlace.x + 50, kPlace.y + 100) == kBlue; }));
  EXPECT_EQ(layered.Placement().width, 200);
  EXPECT_EQ(layered.Placement().height, 200);

  Click(kPlace.x + 50, kPlace.y + 100);
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 1; }));
  Click(kPlace.x + 150, kPlace.y + 100);
  ASSERT_TRUE(PumpUntil([&] { return layered.presses == 1; }));
  EXPECT_EQ(beneath_.presses, 1);
}

TEST_F(LayeredWindowTest, WithACompositorAlphaAndOpacityBlendWithWhatLiesBelow) {
  testing_support::ChildProcess compositor("xcompmgr", {"xcompmgr"});
  // GDK learns of a compositor through X events, so the loop has to run until it has noticed. The
  // layered window is created only after that.
  ASSERT_TRUE(PumpUntil([] { return gdk_screen_is_composited(gdk_screen_get_default()); }));
  const platform::SurfacePtr picture = HalfYellow(0.5);
  Painted layered(nullptr, platform::WindowStyle{.perPixelAlpha = true});
  ShowPicture(layered, picture.get());
  // Half yellow over half blue is about (135, 130, 120). The comparison allows a difference of 3
  // per channel for rounding in the blending.
  const Rgb blend = gui_test::Mix(kYellow, 0.5, kBlue);
  ASSERT_TRUE(PumpUntil([&] { return gui_test::Near(ScreenPixel(kPlace.x + 150, kPlace.y + 100), blend, 3); }));
  EXPECT_EQ(ScreenPixel(kPlace.x + 50, kPlace.y + 100), kBlue);
  gui_test::SaveScreenshot(GrabScreen(kPlace).get(), "layered-alpha-composited");

  Click(kPlace.x + 50, kPlace.y + 100);
  Click(kPlace.x + 50, kPlace.y + 100);
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 1; }));
  Click(kPlace.x + 150, kPlace.y + 100);
  ASSERT_TRUE(PumpUntil([&] { return layered.presses == 1; }));

  // A whole window at a constant opacity, over the transparent half.
  Painted veil;
  veil.paint = [](cairo_t* cr) {
    Fill(cr, kRed);
    cairo_paint(cr);
  };
  ASSERT_TRUE(veil.Create());
  // The veil spans 20 to 79 of kPlace, inside the picture's transparent half, which ends at 99.
  // The sample at (50, 50) therefore blends red with blue alone, without any yellow.
  veil.SetPlacement({kPlace.x + 20, kPlace.y + 20, 60, 60});
  veil.SetOpacity(229 / 255.0);
  veil.Show();
  // 229/255 is about 0.9, so red over blue comes to roughly (200, 31, 47).
  const Rgb veiled = gui_test::Mix(kRed, 229 / 255.0, kBlue);
  EXPECT_TRUE(PumpUntil([&] { return gui_test::Near(ScreenPixel(kPlace.x + 50, kPlace.y + 50), veiled, 3); }));
}

}  // namespace
