// Text set with pango: CJK labels in WenQuanYi Micro Hei, the logo in DejaVu Serif.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include <string>

#include "palette.h"

struct Font {
  const char* family;
  double pixelSize;
  bool bold = false;
  double letterSpacing = 0;  // pixels between letters
};

namespace fonts {
inline Font label(double pixelSize, bool bold = false) { return {"WenQuanYi Micro Hei", pixelSize, bold}; }
inline Font logo(double pixelSize, double letterSpacing) {
  return {"DejaVu Serif", pixelSize, true, letterSpacing};
}
}  // namespace fonts

struct Point {
  double x, y;
};

class TextBlock {
 public:
  TextBlock(cairo_t* cr, const std::string& text, const Font& font);
  ~TextBlock();
  TextBlock(const TextBlock&) = delete;
  TextBlock& operator=(const TextBlock&) = delete;

  double width() const;
  // The layout origin that puts the text's logical width and ink height in the middle of the box.
  Point centredIn(double x, double y, double w, double h) const;
  // Origin that starts the text at x and centres its ink vertically on centreY.
  Point leftAlignedAt(double x, double centreY) const;

  void addPath(Point origin) const;
  void show(Point origin, Colour colour, double alpha = 1.0) const;

 private:
  cairo_t* cr_;
  PangoLayout* layout_;
  PangoRectangle ink_;
  PangoRectangle logical_;
};
