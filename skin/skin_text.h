#pragma once
// Text drawn the way the skin draws it: in a box, centred horizontally, from the top down, wrapped
// onto further lines when too wide and cut with an ellipsis ("…") where it no longer fits.
// Fonts are asked for by name at a pixel size; fontconfig stands in another font for a family
// that is not installed ("微软雅黑" becomes an installed Chinese sans, "arial" the sans-serif).
//
//   DrawSkinText(cr, "温馨提示", {"微软雅黑", 15, true}, {85, 7, 100, 25}, 0xFFDAC29D);

#include <cairo.h>
#include <cstdint>
#include <memory>
#include <pango/pango.h>
#include <string_view>

struct SkinFont {
  const char* family;
  int pixelSize;
  bool bold;
};

struct LayoutRelease {
  void operator()(PangoLayout* layout) const { g_object_unref(layout); }
};
using SkinTextLayout = std::unique_ptr<PangoLayout, LayoutRelease>;

// The text laid out for `box` (wrapped and cut), ready to show at the box's top-left corner.
SkinTextLayout LayOutSkinText(cairo_t* cr, std::string_view text, const SkinFont& font,
                              const cairo_rectangle_int_t& box);

// Draws the text in colour `argb` (0xAARRGGBB), clipped to the box.
void DrawSkinText(cairo_t* cr, std::string_view text, const SkinFont& font, const cairo_rectangle_int_t& box,
                  std::uint32_t argb);
