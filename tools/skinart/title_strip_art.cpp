#include "title_strip_art.h"

#include "emblem.h"
#include "shapes.h"
#include "text_art.h"

namespace {

// Every piece shares this so the three join without a seam.
void paintStripBackground(cairo_t* cr, int width) {
  cairo_rectangle(cr, 0, 0, width, kTitleStripHeight);
  setVerticalGradient(cr, 0, kTitleStripHeight,
                      {{0.0, palette::kBronze}, {0.5, palette::kBronzeDark}, {1.0, palette::kBronzeDeep}});
  cairo_fill(cr);

  setColour(cr, palette::kGoldLight, 0.12);
  cairo_rectangle(cr, 0, 0, width, 1);
  cairo_fill(cr);
  setColour(cr, palette::kInk);
  cairo_rectangle(cr, 0, kTitleStripHeight - 2, width, 1);
  cairo_fill(cr);
  setColour(cr, palette::kGoldDim);
  cairo_rectangle(cr, 0, kTitleStripHeight - 1, width, 1);
  cairo_fill(cr);
}

}  // namespace

void paintTitleLeft(cairo_t* cr, int width) {
  paintStripBackground(cr, width);

  // A warm glow behind the logo.
  cairo_rectangle(cr, 0, 0, width, kTitleStripHeight - 2);
  setRadialGradient(cr, 40, 14, 110, {{0.0, palette::kCrimson, 0.28}, {1.0, palette::kCrimson, 0.0}});
  cairo_fill(cr);

  drawEmblem(cr, 17, 14.5, 23, false);

  TextBlock logo(cr, "VELTRISK", fonts::logo(15, 1.5));
  const Point origin = logo.leftAlignedAt(34, 14.5);
  logo.show({origin.x + 1, origin.y + 1}, palette::kInk, 0.9);
  logo.addPath(origin);
  setGoldGradient(cr, origin.y + 3, origin.y + 17);
  cairo_fill(cr);

  // Trim leading to the server name, which the window writes from x = width + 5.
  const double lineStart = 34 + logo.width() + 8;
  fadedLine(cr, lineStart, width - 6, 14, palette::kGold, 0.7);
  diamondPath(cr, width - 4.5, 14.5, 3, 4);
  setGoldGradient(cr, 10, 19);
  cairo_fill(cr);
}

void paintTitleMiddle(cairo_t* cr, int width) { paintStripBackground(cr, width); }

void paintTitleRight(cairo_t* cr, int width) {
  paintStripBackground(cr, width);

  // A darker plate with a slanted, gold-edged left side holds the three window buttons.
  cairo_move_to(cr, 8, 0);
  cairo_line_to(cr, width, 0);
  cairo_line_to(cr, width, kTitleStripHeight - 2);
  cairo_line_to(cr, 2, kTitleStripHeight - 2);
  cairo_close_path(cr);
  setVerticalGradient(cr, 0, kTitleStripHeight,
                      {{0.0, palette::kBronzeDark}, {1.0, palette::kInk}});
  cairo_fill(cr);

  cairo_move_to(cr, 8.5, 0);
  cairo_line_to(cr, 2.5, kTitleStripHeight - 2);
  setGoldGradient(cr, 0, kTitleStripHeight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}
