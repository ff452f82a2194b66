// Windows at window scale 2 on a 3200 x 1800 screen, as GNOME and KDE set it up on such a laptop:
// colour keys, layered pictures and skinned buttons are cut and drawn in device pixels, so no
// key colour shows, a picture is drawn whole and clicks land where the player sees things.
// Everything on the screen is measured in device pixels, straight from the X server.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "platform/window/dialog.h"
#include "skin/png_image.h"
#include "skin/skin_button.h"
#include "tests/support/gui_test_support.h"
#include "tests/support/painted_window.h"

using gui_test::DevicePixels;
using gui_test::PumpUntil;
using gui_test::Rgb;

namespace {

constexpr int kScale = 2;
constexpr Rgb kBlue{20, 40, 200};
constexpr Rgb kRed{220, 30, 30};
constexpr Rgb kYellow{250, 220, 40};
constexpr GdkRectangle kPlace{100, 100, 200, 200};  // logical
constexpr GdkRectangle kDevicePlace{200, 200, 400, 400};

using Painted = gui_test::PaintedWindow;
using gui_test::Fill;

Rgb DevicePixel(int x, int y) { return DevicePixels({x, y, 1, 1}).At(x, y); }

void ClickDevice(int x, int y) {
  gui_test::Xdotool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

class ScaledWindowTest : public testing::Test {
 protected:
  void SetUp() override {
    setenv("GDK_SCALE", std::to_string(kScale).c_str(), 1);
    gui_test::StartGui(1600 * kScale, 900 * kScale);
    beneath_.paint = [](cairo_t* cr) {
      Fill(cr, kBlue);
      cairo_paint(cr);
    };
    ASSERT_TRUE(beneath_.Create());
    ASSERT_EQ(beneath_.ScaleFactor(), kScale);
    beneath_.SetPlacement(kPlace);
    beneath_.Show();
    ASSERT_TRUE(PumpUntil([] { return DevicePixel(kDevicePlace.x + 399, kDevicePlace.y + 399) == kBlue; }));
  }

  Painted beneath_;
};

TEST_F(ScaledWindowTest, AColourKeyIsCutInDevicePixelsWithTheSkinnedButtonsOnIt) {
  Painted keyed;
  keyed.paint = [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_paint(cr);
    Fill(cr, kRed);
    cairo_rectangle(cr, 70, 70, 60, 60);
    cairo_fill(cr);
  };
  ASSERT_TRUE(keyed.Create());
  keyed.SetPlacement(kPlace);
  // The login popup's buttons: an opaque 24 x 24 and a round 28 x 28 picture over the key.
  int clicks = 0;
  SkinButton minimise;
  minimise.Create(keyed, [&] { ++clicks; });
  minimise.SetPlacement({10, 10, 24, 24});
  minimise.SetPictures(320, 321, 322);
  SkinButton close;
  close.Create(keyed, [&] { ++clicks; });
  close.SetPlacement({150, 10, 28, 28});
  close.SetPictures(323, 324, 325);
  keyed.SetColorKey(0x00FF00);
  keyed.Show();

  // Device pixel 399 is logical 199.5: the far corner is cut as well as the near one.
  ASSERT_TRUE(PumpUntil([] {
    const DevicePixels screen(kDevicePlace);
    return screen.At(400, 400) == kRed && screen.At(590, 590) == kBlue && screen.At(240, 500) == kBlue;
  }));
  const DevicePixels screen(kDevicePlace);
  gui_test::SaveScreenshot(gui_test::GrabScreen({kPlace.x, kPlace.y, kPlace.width, kPlace.height}).get(),
                           "scale2-colour-key");
  // No key colour anywhere. The opaque button has not a single pixel that leans to green; the round
  // one's soft rim blends with the key as at scale 1 (a colour key cuts exactly its colour).
  EXPECT_EQ(screen.Count(kDevicePlace, [](const Rgb& pixel) { return pixel == Rgb{0, 255, 0}; }), 0);
  const auto greenish = [](const Rgb& pixel) { return pixel.g > pixel.r + 40 && pixel.g > pixel.b + 40; };
  EXPECT_EQ(screen.Count({kDevicePlace.x + 16, kDevicePlace.y + 16, 52, 52}, greenish), 0);
  // The red square's edges at logical 70 and 130: device 140 and 260 from the window's corner.
  EXPECT_EQ(screen.At(kDevicePlace.x + 139, kDevicePlace.y + 200), kBlue);
  EXPECT_EQ(screen.At(kDevicePlace.x + 140, kDevicePlace.y + 200), kRed);
  EXPECT_EQ(screen.At(kDevicePlace.x + 259, kDevicePlace.y + 200), kRed);
  EXPECT_EQ(screen.At(kDevicePlace.x + 260, kDevicePlace.y + 200), kBlue);

  // Clicks: through the key, on the red square, on both buttons at their scaled places.
  ClickDevice(kDevicePlace.x + 380, kDevicePlace.y + 380);
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 1; }));
  ClickDevice(kDevicePlace.x + 200, kDevicePlace.y + 200);
  ASSERT_TRUE(PumpUntil([&] { return keyed.presses == 1; }));
  ClickDevice(kDevicePlace.x + 44, kDevicePlace.y + 44);
  ASSERT_TRUE(PumpUntil([&] { return clicks == 1; }));
  ClickDevice(kDevicePlace.x + 328, kDevicePlace.y + 48);
  ASSERT_TRUE(PumpUntil([&] { return clicks == 2; }));
  EXPECT_EQ(beneath_.presses, 1);
}

TEST_F(ScaledWindowTest, ALayeredPictureShowsWholeWithItsHolesCutInDevicePixels) {
  // A 1x picture (left half transparent, right half yellow): drawn enlarged over the whole window.
  platform::SurfacePtr picture = platform::NewImageSurface(200, 200);
  cairo_t* cr = cairo_create(picture.get());
  Fill(cr, kYellow);
  cairo_rectangle(cr, 100, 0, 100, 200);
  cairo_fill(cr);
  cairo_destroy(cr);

  Painted layered(nullptr, platform::WindowStyle{.perPixelAlpha = true});
  layered.paint = [](cairo_t*) {};
  ASSERT_TRUE(layered.Create());
  layered.SetPosition(kPlace.x, kPlace.y);
  layered.ShowLayeredPicture(picture.get());
  layered.Show();
  ASSERT_TRUE(PumpUntil([] { return DevicePixel(kDevicePlace.x + 399, kDevicePlace.y + 399) == kYellow; }));
  const DevicePixels screen(kDevicePlace);
  EXPECT_EQ(screen.At(kDevicePlace.x + 199, kDevicePlace.y + 399), kBlue);
  EXPECT_EQ(screen.At(kDevicePlace.x + 202, kDevicePlace.y + 0), kYellow);
  EXPECT_EQ(layered.Placement().width, 200);

  ClickDevice(kDevicePlace.x + 100, kDevicePlace.y + 390);
  ASSERT_TRUE(PumpUntil([&] { return beneath_.presses == 1; }));
  ClickDevice(kDevicePlace.x + 390, kDevicePlace.y + 390);
  ASSERT_TRUE(PumpUntil([&] { return layered.presses == 1; }));
}

TEST_F(ScaledWindowTest, PicturesComeAtTwiceTheSizeWhereTheBuildCarriesThem) {
  // The 2x picture when there is one (device scale 2), else the 1x one at its own size.
  const platform::SurfacePtr background = LoadPngImage(304, kScale);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(platform::PictureWidth(background.get()), 256);
  EXPECT_EQ(cairo_image_surface_get_width(background.get()), 256 * platform::PictureScale(background.get()));
  EXPECT_EQ(platform::PictureScale(LoadPngImage(304).get()), 1);
}

}  // namespace
