#include "overlay_art.h"

#include "shapes.h"

void paintOverlayVeil(cairo_t* cr) {
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_rgba(cr, 0, 0, 0, 230 / 255.0);
  cairo_paint(cr);
}

void paintSpinnerFrame(cairo_t* cr, int width, int height, int litCell) {
  // Cells in clockwise order: top left, top right, bottom right, bottom left.
  constexpr int kCellOrder[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  // One-pixel margins and a one-pixel gap: 23 pixels give cells of 10.
  const double cell = (width - 3) / 2.0;
  const double left = 1;
  const double top = (height - 2 * cell - 1) / 2.0;
  const int trailingCell = (litCell + 3) % 4;

  for (int index = 0; index < 4; ++index) {
    const double x = left + kCellOrder[index][0] * (cell + 1);
    const double y = top + kCellOrder[index][1] * (cell + 1);
    roundedRectPath(cr, x + 0.5, y + 0.5, cell - 1, cell - 1, 2);
    if (index == litCell) {
      setVerticalGradient(cr, y, y + cell, {{0.0, palette::kGoldPale}, {1.0, palette::kGold}});
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGoldPale);
    } else if (index == trailingCell) {  // the cell just left keeps a little glow
      setColour(cr, palette::kGoldDim, 0.75);
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGold, 0.8);
    } else {
      setColour(cr, palette::kBronzeLight, 0.7);
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGoldDeep, 0.8);
    }
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}
