// Skinned buttons on a real window under Xvfb, driven with xdotool: their pictures in every state
// over the parent's pixels, clicks, and tooltips.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/window/dialog.h"
#include "skin/png_image.h"
#include "skin/skin_button.h"
#include "tests/support/gui_test_support.h"

using gui_test::GrabScreen;
using gui_test::Near;
using gui_test::PixelOf;
using gui_test::PumpUntil;
using gui_test::Rgb;
using gui_test::Xdotool;

namespace {

constexpr Rgb kBoardColour{30, 90, 160};
constexpr GdkRectangle kBoard{100, 100, 300, 200};

// A window of one flat colour that records the clicks of its buttons.
class Board : public platform::Dialog {
 public:
  std::vector<int> clicks;
  // What button `number` does when clicked: it is recorded.
  std::function<void()> Records(int number) {
    return [this, number] { clicks.push_back(number); };
  }

 protected:
  void OnPaint(cairo_t* cr) override {
    cairo_set_source_rgb(cr, kBoardColour.r / 255.0, kBoardColour.g / 255.0, kBoardColour.b / 255.0);
    cairo_paint(cr);
  }
};

// A pixel of a PNG resource: its plain colour and its alpha (0 to 1).
struct PngPixel {
  Rgb colour;
  double alpha;
};

PngPixel PixelOfPng(std::uint32_t id, int x, int y) {
  const platform::SurfacePtr picture = LoadPngImage(id);
  cairo_surface_flush(picture.get());
  const unsigned char* row =
      cairo_image_surface_get_data(picture.get()) + y * cairo_image_surface_get_stride(picture.get());
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  const double alpha = ((pixel >> 24) & 0xFF) / 255.0;
  const auto plain = [&](int shift) {
    return alpha == 0 ? 0 : static_cast<int>(std::lround(((pixel >> shift) & 0xFF) / alpha));
  };
  return {{plain(16), plain(8), plain(0)}, alpha};
}

// The hover brightening as the skin defines it: 1.05 × value + 0.05 on the 0-to-1 scale.
Rgb Brightened(const Rgb& c) {
  const auto up = [](int v) { return std::min(255, static_cast<int>(std::lround(v * 1.05 + 0.05 * 255))); };
  return {up(c.r), up(c.g), up(c.b)};
}

Rgb Over(const PngPixel& pixel, const Rgb& under) { return gui_test::Mix(pixel.colour, pixel.alpha, under); }

Rgb ScreenPixel(int x, int y) { return PixelOf(GrabScreen({x, y, 1, 1}).get(), 0, 0); }

bool ScreenShows(int x, int y, const Rgb& expected) {
  return PumpUntil([&] { return Near(ScreenPixel(x, y), expected); });
}

void MoveMouse(int x, int y) { Xdotool({"mousemove", std::to_string(x), std::to_string(y)}); }

// A board with its buttons shown at kBoard.
class SkinButtonTest : public testing::Test {
 protected:
  void SetUp() override {
    gui_test::StartGui();
    ASSERT_TRUE(board_.Create());
    board_.SetPlacement(kBoard);
  }
  void ShowBoard() {
    board_.Show();
    // The board is up once its colour shows in its bottom-right corner.
    ASSERT_TRUE(ScreenShows(kBoard.x + kBoard.width - 2, kBoard.y + kBoard.height - 2, kBoardColour));
  }
  void SaveArea(const GdkRectangle& area, const std::string& name) {
    gui_test::SaveScreenshot(GrabScreen(area).get(), name, 4);
  }
  Board board_;
};

// The message box's "确定": normal 314, hover and pressed 313.
TEST_F(SkinButtonTest, ShowsEachStateOverTheParentsPixels) {
  SkinButton ok;
  ok.Create(board_, board_.Records(1));
  ok.SetPlacement({20, 20, 82, 34});
  ok.SetPictures(314, 313, 313);
  SkinButton cross;  // a picture smaller than its button
  cross.Create(board_, board_.Records(2));
  cross.SetPlacement({150, 20, 100, 50});
  cross.SetPictures(316, 316, 316);
  ShowBoard();

  const int x = kBoard.x + 20;
  const int y = kBoard.y + 20;
  const GdkRectangle shot{x - 10, y - 10, 102, 54};
  // (41, 17) is opaque, (2, 2) partly transparent, (0, 0) fully.
  const struct {
    const char* name;
    std::function<void()> act;
    std::uint32_t png;
    bool brightened;
  } steps[] = {{"button-normal", [] {}, 314, false},
               {"button-hover", [&] { MoveMouse(x + 41, y + 17); }, 313, true},
               {"button-pressed", [] { Xdotool({"mousedown", "1"}); }, 313, false}};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.act();
    PngPixel centre = PixelOfPng(step.png, 41, 17);
    PngPixel edge = PixelOfPng(step.png, 2, 2);
    if (step.brightened) {
      centre.colour = Brightened(centre.colour);
      edge.colour = Brightened(edge.colour);
    }
    ASSERT_TRUE(ScreenShows(x + 41, y + 17, centre.colour));
    EXPECT_TRUE(Near(ScreenPixel(x + 2, y + 2), Over(edge, kBoardColour), 3));
    EXPECT_EQ(ScreenPixel(x, y), kBoardColour);
    SaveArea(shot, step.name);
  }
  Xdotool({"mouseup", "1"});
  ASSERT_TRUE(PumpUntil([&] { return board_.clicks.size() == 1; }));
  EXPECT_EQ(board_.clicks, std::vector<int>{1});
  // Released over the button, the hover picture is back.
  EXPECT_TRUE(ScreenShows(x + 41, y + 17, Brightened(PixelOfPng(313, 41, 17).colour)));

  // Beyond its picture a larger button shows the parent, in every state.
  const int cx = kBoard.x + 150;
  const int cy = kBoard.y + 20;
  EXPECT_TRUE(ScreenShows(cx + 14, cy + 13, Over(PixelOfPng(316, 14, 13), kBoardColour)));
  EXPECT_EQ(ScreenPixel(cx + 60, cy + 40), kBoardColour);
  MoveMouse(cx + 60, cy + 40);
  EXPECT_TRUE(ScreenShows(cx + 14, cy + 13, Over({Brightened(PixelOfPng(316, 14, 13).colour),
                                                  PixelOfPng(316, 14, 13).alpha}, kBoardColour)));
  EXPECT_EQ(ScreenPixel(cx + 60, cy + 40), kBoardColour);
  EXPECT_EQ(ScreenPixel(cx + 95, cy + 5), kBoardColour);
}

TEST_F(SkinButtonTest, AMissingPictureLeavesThatStateEmpty) {
  SkinButton button;
  button.Create(board_, board_.Records(1));
  button.SetPlacement({20, 20, 82, 34});
  button.SetPictures(5, 313, 5);  // no PNG 5
  ShowBoard();
  const int x = kBoard.x + 20;
  const int y = kBoard.y + 20;
  EXPECT_EQ(ScreenPixel(x + 41, y + 17), kBoardColour);
  MoveMouse(x + 41, y + 17);
  EXPECT_TRUE(ScreenShows(x + 41, y + 17, Brightened(PixelOfPng(313, 41, 17).colour)));
  Xdotool({"mousedown", "1"});
  EXPECT_TRUE(ScreenShows(x + 41, y + 17, kBoardColour));
  Xdotool({"mouseup", "1"});
  EXPECT_TRUE(PumpUntil([&] { return board_.clicks.size() == 1; }));
}

TEST_F(SkinButtonTest, ADoubleClickIsTwoClicksAndAReleaseElsewhereNone) {
  SkinButton first;
  first.Create(board_, board_.Records(1));
  first.SetPlacement({20, 20, 82, 34});
  first.SetPictures(314, 313, 313);
  SkinButton second;
  second.Create(board_, board_.Records(2));
  second.SetPlacement({150, 20, 82, 34});
  second.SetPictures(312, 311, 311);
  ShowBoard();

  MoveMouse(kBoard.x + 60, kBoard.y + 37);
  Xdotool({"click", "--repeat", "2", "--delay", "60", "1"});
  ASSERT_TRUE(PumpUntil([&] { return board_.clicks.size() == 2; }));
  EXPECT_EQ(board_.clicks, (std::vector<int>{1, 1}));

  // Pressed on the first, let go beside it: no click. The second button's click comes after it,
  // so once that arrived the release was handled.
  Xdotool({"mousedown", "1"});
  MoveMouse(kBoard.x + 60, kBoard.y + 150);
  Xdotool({"mouseup", "1"});
  MoveMouse(kBoard.x + 190, kBoard.y + 37);
  Xdotool({"click", "1"});
  ASSERT_TRUE(PumpUntil([&] { return board_.clicks.size() == 3; }));
  EXPECT_EQ(board_.clicks, (std::vector<int>{1, 1, 2}));
}

// The tooltip windows of this process that are showing, by their text.
std::vector<std::string> ShownTooltips() {
  std::vector<std::string> texts;
  GList* windows = gtk_window_list_toplevels();
  for (GList* item = windows; item != nullptr; item = item->next) {
    GtkWindow* window = GTK_WINDOW(item->data);
    if (gtk_window_get_type_hint(window) != GDK_WINDOW_TYPE_HINT_TOOLTIP || !gtk_widget_get_visible(GTK_WIDGET(window))) {
      continue;
    }
    GtkWidget* label = gtk_bin_get_child(GTK_BIN(window));
    if (GTK_IS_LABEL(label)) texts.emplace_back(gtk_label_get_text(GTK_LABEL(label)));
  }
  g_list_free(windows);
  return texts;
}

TEST_F(SkinButtonTest, ShowsItsTooltipOnEveryEntry) {
  SkinButton tipped;
  tipped.Create(board_, board_.Records(1));
  tipped.SetPlacement({20, 20, 82, 34});
  tipped.SetPictures(314, 313, 313);
  tipped.SetTooltip("刷新页面");
  SkinButton plain;
  plain.Create(board_, board_.Records(2));
  plain.SetPlacement({150, 20, 82, 34});
  plain.SetPictures(312, 311, 311);
  plain.SetTooltip("");
  ShowBoard();

  for (int entry = 1; entry <= 2; ++entry) {
    SCOPED_TRACE(entry);
    MoveMouse(kBoard.x + 60, kBoard.y + 37);
    ASSERT_TRUE(PumpUntil([] { return ShownTooltips() == std::vector<std::string>{"刷新页面"}; }));
    if (entry == 1) {
      gui_test::PumpFor(300);  // drawn, for the screenshot
      SaveArea({kBoard.x, kBoard.y, 260, 120}, "button-tooltip");
    }
    MoveMouse(kBoard.x + 60, kBoard.y + 150);
    ASSERT_TRUE(PumpUntil([] { return ShownTooltips().empty(); }));
  }
  // A button without tooltip text shows none: its hover picture shows, no tooltip.
  MoveMouse(kBoard.x + 190, kBoard.y + 37);
  ASSERT_TRUE(ScreenShows(kBoard.x + 150 + 41, kBoard.y + 20 + 17, Brightened(PixelOfPng(311, 41, 17).colour)));
  EXPECT_TRUE(ShownTooltips().empty());
}

}  // namespace
