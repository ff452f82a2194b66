/*
 * Lays out one piece of text with pango, measures it once and draws it on the same cairo context.
 * The constructor fixes rendering options, font, spacing and text before measuring; the placing
 * methods turn those measurements into an origin, which the caller passes to addPath or show. The
 * context is borrowed and must outlive the block, while the layout is owned and released by the
 * destructor.
 */
#include "text_art.h"

#include <cmath>

#include "shapes.h"

namespace {

// Fixed rendering options so the pictures do not depend on the desktop's font settings.
void applyFixedFontOptions(PangoContext* context) {
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
  cairo_font_options_set_subpixel_order(options, CAIRO_SUBPIXEL_ORDER_DEFAULT);
  pango_cairo_context_set_font_options(context, options);
  pango_cairo_context_set_resolution(context, 96);
  cairo_font_options_destroy(options);
}

}  // namespace

TextBlock::TextBlock(cairo_t* cr, const std::string& text, const Font& font)
    : cr_(cr), layout_(pango_cairo_create_layout(cr)) {
  applyFixedFontOptions(pango_layout_get_context(layout_));
  // The layout was created before its context was changed, so it must be told to discard anything
  // computed with the old settings.
  pango_layout_context_changed(layout_);

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family);
  // An absolute size is in device units, not points, so the 96 dpi resolution does not scale it:
  // 12 pixels become 12 * 1024 = 12288 pango units.
  pango_font_description_set_absolute_size(description, font.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout_, description);
  pango_font_description_free(description);

  if (font.letterSpacing != 0) {
    PangoAttrList* attributes = pango_attr_list_new();
    pango_attr_list_insert(attributes,
                           pango_attr_letter_spacing_new(static_cast<int>(font.letterSpacing * PANGO_SCALE)));
    pango_layout_set_attributes(layout_, attributes);
    // The layout holds its own reference to the list, and the list owns the inserted attribute, so
    // only this reference is dropped.
    pango_attr_list_unref(attributes);
  }
  pango_layout_set_text(layout_, text.c_str(), -1);
  // Measured last, since font, spacing and text all change the extents.
  pango_layout_get_pixel_extents(layout_, &ink_, &logical_);
}

TextBlock::~TextBlock() { g_object_unref(layout_); }

double TextBlock::width() const { return logical_.width; }

Point TextBlock::centredIn(double x, double y, double w, double h) const {
  // Whole pixels keep small labels crisp.
  return {std::round(x + (w - logical_.width) / 2 - logical_.x), std::round(y + (h - ink_.height) / 2 - ink_.y)};
}

Point TextBlock::leftAlignedAt(double x, double centreY) const {
  // Dividing by 2.0 keeps the half pixel until rounding: centreY 12 with ink 9 high starting at 4
  // gives 3.5, rounded to 4, so the ink covers 8 to 17.
  return {std::round(x - logical_.x), std::round(centreY - ink_.height / 2.0 - ink_.y)};
}

// Leaves the outline pending, so the caller can set a gradient and fill it.
void TextBlock::addPath(Point origin) const {
  cairo_move_to(cr_, origin.x, origin.y);
  pango_cairo_layout_path(cr_, layout_);
}

void TextBlock::show(Point origin, Colour colour, double alpha) const {
  setColour(cr_, colour, alpha);
  cairo_move_to(cr_, origin.x, origin.y);
  pango_cairo_show_layout(cr_, layout_);
}
