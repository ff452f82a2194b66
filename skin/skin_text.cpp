/*
 * Lays out and draws skin text with Pango. LayOutSkinText turns a font and a box into a layout the
 * caller owns; DrawSkinText shows it at the box's corner and restores the caller's cairo state.
 */
#include "skin/skin_text.h"

#include <pango/pangocairo.h>

SkinTextLayout LayOutSkinText(cairo_t* cr, std::string_view text, const SkinFont& font,
                              const cairo_rectangle_int_t& box) {
  SkinTextLayout layout(pango_cairo_create_layout(cr));
  // The program's texts are Chinese: fallback fonts are chosen for that language.
  PangoContext* context = pango_layout_get_context(layout.get());
  pango_context_set_language(context, pango_language_from_string("zh-cn"));
  // The layout may hold results from before the language changed, so it is told to compute them
  // anew.
  pango_layout_context_changed(layout.get());

  PangoFontDescription* description = pango_font_description_new();
  pango_font_description_set_family(description, font.family);
  // An absolute size is in device units instead of points, so the font resolution does not alter
  // it.
  pango_font_description_set_absolute_size(description, font.pixelSize * PANGO_SCALE);
  pango_font_description_set_weight(description, font.bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_layout_set_font_description(layout.get(), description);
  pango_font_description_free(description);

  pango_layout_set_width(layout.get(), box.width * PANGO_SCALE);
  // A height limit works only together with ellipsizing, and one line is laid out even in a lower
  // box; DrawSkinText's clip cuts that.
  pango_layout_set_height(layout.get(), box.height * PANGO_SCALE);
  pango_layout_set_wrap(layout.get(), PANGO_WRAP_WORD_CHAR);
  pango_layout_set_ellipsize(layout.get(), PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout.get(), PANGO_ALIGN_CENTER);
  pango_layout_set_text(layout.get(), text.data(), static_cast<int>(text.size()));
  return layout;
}

void DrawSkinText(cairo_t* cr, std::string_view text, const SkinFont& font, const cairo_rectangle_int_t& box,
                  std::uint32_t argb) {
  const SkinTextLayout layout = LayOutSkinText(cr, text, font, box);
  cairo_save(cr);
  cairo_rectangle(cr, box.x, box.y, box.width, box.height);
  cairo_clip(cr);
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        ((argb >> 24) & 0xFF) / 255.0);
  cairo_move_to(cr, box.x, box.y);
  pango_cairo_show_layout(cr, layout.get());
  cairo_restore(cr);
}
