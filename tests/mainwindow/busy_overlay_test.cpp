// The busy overlay on a real X server: what it shows over the window beneath, its spinner, and
// that it keeps the user's clicks and keys away from that window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mainwindow/busy_overlay.h"
#include "skin/png_image.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_test_support.h"

using gui_test::GrabScreen;
using gui_test::PixelOf;
using gui_test::PumpUntil;
using gui_test::Rgb;
using gui_test::Xdotool;

namespace {

constexpr Rgb kBeneath{40, 90, 200};
constexpr GdkRectangle kWindow{100, 80, 900, 600};
// The overlay covers a rectangle it is given, here a part of the window beneath.
constexpr GdkRectangle kCovered{250, 180, 500, 360};
constexpr int kFrame = 23;
constexpr GdkRectangle kSpinner{kCovered.x + (kCovered.width - kFrame) / 2,
                                kCovered.y + (kCovered.height - kFrame) / 2 - 40, kFrame, kFrame};
constexpr GdkRectangle kTextBox{kCovered.x + (kCovered.width - 200) / 2, kCovered.y + (kCovered.height - 31) / 2, 200,
                                31};

// A plain window that counts the presses it gets.
class Beneath : public platform::Dialog {
 public:
  int presses = 0;

 protected:
  void OnPaint(cairo_t* cr) override {
    cairo_set_source_rgb(cr, kBeneath.r / 255.0, kBeneath.g / 255.0, kBeneath.b / 255.0);
    cairo_paint(cr);
  }
  void OnBackgroundPress(const GdkEventButton&) override { ++presses; }
};

// The overlay with its spinner within reach, to step it by hand.
class SteppedOverlay : public BusyOverlay {
 public:
  using BusyOverlay::BusyOverlay;
  using BusyOverlay::spinnerTimer_;
  using BusyOverlay::TurnSpinner;
};

Rgb ScreenPixel(int x, int y) { return PixelOf(GrabScreen({x, y, 1, 1}).get(), 0, 0); }

// The overlay's surface: the veil picture over white.
Rgb VeilColour() {
  const platform::SurfacePtr veil = LoadPngImage(275);
  cairo_surface_flush(veil.get());
  const std::uint32_t pixel = *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(veil.get()));
  const int alpha = static_cast<int>(pixel >> 24);
  // Premultiplied colour plus white where the veil lets it through.
  const auto channel = [&](int shift) { return static_cast<int>((pixel >> shift) & 0xFF) + (255 - alpha); };
  return {channel(16), channel(8), channel(0)};
}

// The spinner area as the overlay should show it with frame `id`.
platform::SurfacePtr ExpectedSpinner(std::uint32_t id) {
  platform::SurfacePtr expected = platform::NewImageSurface(kFrame, kFrame);
  const Rgb veil = VeilColour();
  cairo_t* cr = cairo_create(expected.get());
  cairo_set_source_rgb(cr, veil.r / 255.0, veil.g / 255.0, veil.b / 255.0);
  cairo_paint(cr);
  cairo_set_source_surface(cr, LoadPngImage(id).get(), 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return expected;
}

bool SpinnerShows(std::uint32_t id) {
  const platform::SurfacePtr expected = ExpectedSpinner(id);
  const platform::SurfacePtr shown = GrabScreen(kSpinner);
  for (int y = 0; y < kFrame; ++y) {
    for (int x = 0; x < kFrame; ++x) {
      if (!gui_test::Near(PixelOf(shown.get(), x, y), PixelOf(expected.get(), x, y))) return false;
    }
  }
  return true;
}

class BusyOverlayTest : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    ASSERT_TRUE(beneath_.Create());
    beneath_.SetPlacement(kWindow);
    beneath_.Show();
    ASSERT_TRUE(PumpUntil([] { return ScreenPixel(kCovered.x + 5, kCovered.y + 5) == kBeneath; }));
    ASSERT_TRUE(overlay_.Create());
    ASSERT_FALSE(overlay_.IsVisible());
  }
  Beneath beneath_;
  SteppedOverlay overlay_{&beneath_};
};

}  // namespace

TEST_F(BusyOverlayTest, DarkensExactlyTheGivenRectangleWithSpinnerAndCentredText) {
  overlay_.ShowOver(kCovered);
  const Rgb veil = VeilColour();
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(kCovered.x, kCovered.y) == veil; }));
  ASSERT_TRUE(PumpUntil([&] { return SpinnerShows(276) || SpinnerShows(277) || SpinnerShows(278) || SpinnerShows(279); }));
  const GdkRectangle around{kCovered.x - 20, kCovered.y - 20, kCovered.width + 40, kCovered.height + 40};
  gui_test::SaveScreenshot(GrabScreen(around).get(), "cache-overlay", 2);

  // Without a compositor the surface is solid: exactly the veil colour up to the edges.
  EXPECT_EQ(ScreenPixel(kCovered.x + kCovered.width - 1, kCovered.y + kCovered.height - 1), veil);
  EXPECT_EQ(ScreenPixel(kCovered.x - 1, kCovered.y + 10), kBeneath);
  EXPECT_EQ(ScreenPixel(kCovered.x + kCovered.width, kCovered.y + 10), kBeneath);
  EXPECT_EQ(ScreenPixel(kCovered.x + 10, kCovered.y + kCovered.height), kBeneath);

  // The text: light yellow strokes inside its box, centred on the overlay's middle.
  const platform::SurfacePtr text = GrabScreen(kTextBox);
  int left = kTextBox.width;
  int right = -1;
  for (int y = 0; y < kTextBox.height; ++y) {
    for (int x = 0; x < kTextBox.width; ++x) {
      const Rgb pixel = PixelOf(text.get(), x, y);
      if (pixel.r > 150 && pixel.r >= pixel.g && pixel.g > pixel.b) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  ASSERT_GE(right, 0) << "no text in the box";
  EXPECT_LE(std::abs(left - (kTextBox.width - 1 - right)), 3) << left << " .. " << right;
  // Nothing of the text spills below the box.
  const platform::SurfacePtr below = GrabScreen({kTextBox.x, kTextBox.y + kTextBox.height, kTextBox.width, 10});
  for (int x = 0; x < kTextBox.width; ++x) EXPECT_EQ(PixelOf(below.get(), x, 0), veil) << x;
}

TEST_F(BusyOverlayTest, SpinnerStepsThroughItsFourFramesAndWraps) {
  overlay_.ShowOver(kCovered);
  ASSERT_TRUE(PumpUntil([] { return SpinnerShows(276); }));
  // The running timer turns the spinner by itself.
  ASSERT_TRUE(PumpUntil([] { return SpinnerShows(277); }));

  // Step by step from a stopped timer and a fresh start: the first step shows frame 276 again.
  overlay_.HideOverlay();
  SteppedOverlay fresh(&beneath_);
  ASSERT_TRUE(fresh.Create());
  fresh.ShowOver(kCovered);
  fresh.spinnerTimer_.Stop();
  ASSERT_TRUE(PumpUntil([] { return SpinnerShows(276); }));
  for (const std::uint32_t frame : {276u, 277u, 278u, 279u, 276u, 277u}) {
    fresh.TurnSpinner();
    EXPECT_TRUE(PumpUntil([&] { return SpinnerShows(frame); })) << frame;
  }
  fresh.TurnSpinner();
  EXPECT_TRUE(PumpUntil([] { return SpinnerShows(278); }));
}

TEST_F(BusyOverlayTest, SwallowsClicksAndKeysAndStaysUntilItsOwnerHidesIt) {
  overlay_.ShowOver(kCovered);
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(kCovered.x + 5, kCovered.y + 5) == VeilColour(); }));
  gui_test::ClickAt({kCovered.x + 30, kCovered.y + 30});
  Xdotool({"key", "Escape", "Return"});
  gui_test::ClickAt({kWindow.x + 20, kWindow.y + 20});  // beside the overlay: this one arrives
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses >= 1; }));
  EXPECT_EQ(beneath_.presses, 1);
  EXPECT_TRUE(overlay_.IsVisible());

  overlay_.HideOverlay();
  ASSERT_TRUE(PumpUntil([&] { return ScreenPixel(kCovered.x + 5, kCovered.y + 5) == kBeneath; }));
  gui_test::ClickAt({kCovered.x + 30, kCovered.y + 30});
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 2; }));
}

TEST_F(BusyOverlayTest, WithACompositorTheWindowBeneathShowsThrough) {
  testing_support::ChildProcess compositor("xcompmgr", {"xcompmgr"});
  ASSERT_TRUE(PumpUntil([] { return gdk_screen_is_composited(gdk_screen_get_default()); }));
  overlay_.ShowOver(kCovered);
  const Rgb blend = gui_test::Mix(VeilColour(), 229 / 255.0, kBeneath);
  ASSERT_TRUE(PumpUntil([&] { return gui_test::Near(ScreenPixel(kCovered.x + 5, kCovered.y + 5), blend, 3); }))
      << ScreenPixel(kCovered.x + 5, kCovered.y + 5).b;
  const GdkRectangle around{kCovered.x - 20, kCovered.y - 20, kCovered.width + 40, kCovered.height + 40};
  gui_test::SaveScreenshot(GrabScreen(around).get(), "cache-overlay-composited", 2);
}
