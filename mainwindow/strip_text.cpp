/*
 * Builds the strip's text layout; the size is set in Pango units, so 14 pixels become 14 * 1024
 * whatever the screen's font resolution.
 */
#include "mainwindow/strip_text.h"

namespace {

constexpr const char* kStripFont = "微软雅黑";

}  // namespace

PangoLayout* NewStripTextLayout(cairo_t* cr, int pixels) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kStripFont);
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  // The layout keeps its own copy of the description.
  pango_font_description_free(font);
  return layout;
}
