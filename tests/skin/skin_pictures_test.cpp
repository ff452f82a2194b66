// Skin pictures from the executable's PNG resources, off-screen drawing and the skin's text boxes.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/window/window_shape.h"
#include "skin/offscreen_surface.h"
#include "skin/png_image.h"
#include "skin/skin_picture.h"
#include "skin/skin_text.h"
#include "tests/support/gui_test_support.h"

using gui_test::PixelOf;
using gui_test::Rgb;

namespace {

constexpr std::uint32_t kNoSuchPicture = 5;

}  // namespace

TEST(SkinPictures, LoadFromTheExecutableAtTheirOwnSize) {
  const platform::SurfacePtr background = LoadPngImage(304);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(background.get()), 256);
  EXPECT_EQ(cairo_image_surface_get_height(background.get()), 112);
  EXPECT_EQ(LoadPngImage(kNoSuchPicture), nullptr);

  SkinPicture picture;
  EXPECT_EQ(picture.surface(), nullptr);
  ASSERT_TRUE(picture.Load(304));
  ASSERT_TRUE(picture.Load(316));  // the second load replaces the first
  EXPECT_EQ(picture.Width(), 28);
  EXPECT_EQ(picture.Height(), 26);
  EXPECT_FALSE(picture.Load(kNoSuchPicture));
  EXPECT_EQ(picture.surface(), nullptr);
  EXPECT_EQ(picture.Width(), 0);
}

// Pictures decoded ahead on another thread are the pictures a load decodes itself, each taken
// once, at the scale they were decoded for; a picture that does not exist is still none.
TEST(SkinPictures, DecodedAheadTheyAreTheSamePicturesTakenOnce) {
  const auto same = [](cairo_surface_t* a, cairo_surface_t* b) {
    cairo_surface_flush(a);
    cairo_surface_flush(b);
    const int height = cairo_image_surface_get_height(a);
    return cairo_image_surface_get_width(a) == cairo_image_surface_get_width(b) &&
           height == cairo_image_surface_get_height(b) &&
           cairo_image_surface_get_stride(a) == cairo_image_surface_get_stride(b) &&
           std::memcmp(cairo_image_surface_get_data(a), cairo_image_surface_get_data(b),
                       static_cast<std::size_t>(cairo_image_surface_get_stride(a) * height)) == 0;
  };
  DecodePicturesAhead({{PictureToDecode::Kind::kPng, 304},
                       {PictureToDecode::Kind::kBitmap, 318},
                       {PictureToDecode::Kind::kPng, kNoSuchPicture}},
                      1);
  const platform::SurfacePtr ahead = LoadPngImage(304);
  const platform::SurfacePtr again = LoadPngImage(304);
  ASSERT_NE(ahead, nullptr);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(ahead.get(), again.get());  // the second load decoded anew
  EXPECT_TRUE(same(ahead.get(), again.get()));
  const platform::SurfacePtr bitmap = LoadBitmapImage(318);
  ASSERT_NE(bitmap, nullptr);
  EXPECT_TRUE(same(bitmap.get(), LoadBitmapImage(318).get()));
  EXPECT_EQ(LoadPngImage(kNoSuchPicture), nullptr);

  // Decoded for scale 1, not taken by a window of scale 2, which gets the picture of twice the size.
  DecodePicturesAhead({{PictureToDecode::Kind::kPng, 304}}, 1);
  const platform::SurfacePtr twice = LoadPngImage(304, 2);
  ASSERT_NE(twice, nullptr);
  EXPECT_EQ(cairo_image_surface_get_width(twice.get()), 512);
  EXPECT_TRUE(same(LoadPngImage(304).get(), again.get()));
}

TEST(SkinPictures, APictureDecodedAheadForAWindowComesWithTheShapeItsPixelsGive) {
  constexpr std::uint32_t kLoginPanel = 319;  // a picture with transparent parts
  for (const int scale : {1, 2}) {
    DecodePicturesAhead({{.kind = PictureToDecode::Kind::kPng, .id = kLoginPanel, .shapesAWindow = true}}, scale);
    const platform::SurfacePtr ahead = LoadPngImage(kLoginPanel, scale);
    const platform::SurfacePtr anew = LoadPngImage(kLoginPanel, scale);
    ASSERT_NE(ahead, nullptr);
    ASSERT_NE(anew, nullptr);
    cairo_region_t* kept = platform::OpaqueRegion(ahead.get());
    cairo_region_t* workedOut = platform::OpaqueRegion(anew.get());
    EXPECT_GT(cairo_region_num_rectangles(workedOut), 1) << scale;
    EXPECT_TRUE(cairo_region_equal(kept, workedOut)) << scale;
    cairo_region_destroy(kept);
    cairo_region_destroy(workedOut);
  }
}

TEST(OffscreenSurface, DrawingLandsOnTheTargetInOneCopy) {
  const platform::SurfacePtr target = platform::NewImageSurface(100, 80);
  cairo_t* cr = cairo_create(target.get());
  cairo_set_source_rgb(cr, 1, 0, 0);
  cairo_paint(cr);
  cairo_rectangle(cr, 10, 20, 30, 40);
  cairo_clip(cr);
  {
    OffscreenSurface offscreen(cr, {0, 0, 0, 0});  // empty: the clip extents
    EXPECT_EQ(offscreen.area().x, 10);
    EXPECT_EQ(offscreen.area().y, 20);
    EXPECT_EQ(offscreen.area().width, 30);
    EXPECT_EQ(offscreen.area().height, 40);
    // The target's own coordinates: this fills the lower half of the area.
    cairo_set_source_rgb(offscreen.cr(), 0, 0, 1);
    cairo_rectangle(offscreen.cr(), 10, 40, 30, 20);
    cairo_fill(offscreen.cr());
    EXPECT_EQ(PixelOf(target.get(), 20, 50), (Rgb{255, 0, 0}));  // nothing before the end
  }
  cairo_destroy(cr);
  EXPECT_EQ(PixelOf(target.get(), 20, 50), (Rgb{0, 0, 255}));
  EXPECT_EQ(PixelOf(target.get(), 20, 25), (Rgb{0, 0, 0}));    // the untouched buffer replaced it
  EXPECT_EQ(PixelOf(target.get(), 5, 5), (Rgb{255, 0, 0}));    // outside the area
  EXPECT_EQ(PixelOf(target.get(), 45, 50), (Rgb{255, 0, 0}));
}

TEST(SkinText, WrapsWithinItsBoxAndEndsInAnEllipsis) {
  const platform::SurfacePtr target = platform::NewImageSurface(300, 100);
  cairo_t* cr = cairo_create(target.get());
  struct Case {
    const char* text;
    SkinFont font;
    cairo_rectangle_int_t box;
    int lines;
    bool cut;
  };
  const SkinFont message{"arial", 11, false};
  const Case cases[] = {
      {"您是否确认卸载《Veltrisk》？", message, {28, 33, 220, 30}, 1, false},
      {"是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？", message, {28, 33, 220, 30}, 2, false},
      {"是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？是否退出当前区服，重新选择新区服？"
       "是否退出当前区服，重新选择新区服？",
       message, {28, 33, 220, 30}, 2, true},
      {"Averyveryverylongwordwithoutanyplacetobreakitatallwhatsoeverrightuntiltheveryendofit"
       "andthenitgoesonandonandonwithevenmorelettersthanthefirsttwolinescouldeverhold", message,
       {28, 33, 220, 30}, 2, true},
      {"温馨提示", {"微软雅黑", 15, true}, {85, 7, 100, 25}, 1, false},
      {"这是一个很长很长很长很长的标题文字", {"微软雅黑", 15, true}, {85, 7, 100, 25}, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const SkinTextLayout layout = LayOutSkinText(cr, c.text, c.font, c.box);
    EXPECT_EQ(pango_layout_get_line_count(layout.get()), c.lines);
    EXPECT_EQ(pango_layout_is_ellipsized(layout.get()), c.cut);
    int width = 0;
    int height = 0;
    pango_layout_get_pixel_size(layout.get(), &width, &height);
    EXPECT_LE(width, c.box.width);
    EXPECT_LE(height, c.box.height);
  }
  cairo_destroy(cr);
}

TEST(SkinText, NamedFontsFallBackToInstalledOnes) {
  // "微软雅黑" is not installed here: the Chinese title must still be drawn with Chinese glyphs,
  // not with boxes of a font that lacks them.
  const platform::SurfacePtr target = platform::NewImageSurface(100, 25);
  cairo_t* cr = cairo_create(target.get());
  const SkinTextLayout layout = LayOutSkinText(cr, "温馨提示", {"微软雅黑", 15, true}, {0, 0, 100, 25});
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout.get()), 0);
  cairo_destroy(cr);
}
