/*
 * Paints two icons with cairo on a context that the caller supplies, scaled to a square of the
 * given size. Both work from back to front, so later shapes cover earlier ones. The uninstall icon
 * leaves its scale and line settings on the context.
 */
#include "app_icon_art.h"

#include "emblem.h"
#include "shapes.h"

void paintAppIcon(cairo_t* cr, int size) {
  // Below 48 pixels the shadow is left out and the emblem is drawn in its simpler form.
  const bool detailed = size >= 48;
  const double height = size * 0.94;
  const double cx = size / 2.0;
  const double cy = size / 2.0;
  if (detailed) {  // a soft shadow under the shield
    cairo_save(cr);
    cairo_push_group(cr);
    emblemShieldPath(cr, cx, cy + size * 0.015, height);
    setColour(cr, palette::kInk);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, 0.4);
    cairo_restore(cr);
  }
  drawEmblem(cr, cx, cy - size * 0.005, height * 0.97, detailed);
}

void paintUninstallIcon(cairo_t* cr, int size) {
  // Drawn on a 16-unit grid; lines sit on pixel centres at 16 x 16.
  const double unit = size / 16.0;
  // At size 32 a unit is two pixels, so the one-unit outlines become two pixels wide.
  cairo_scale(cr, unit, unit);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);

  // Body of the bin.
  cairo_move_to(cr, 3.5, 4.5);
  cairo_line_to(cr, 4.5, 14.5);
  cairo_line_to(cr, 11.5, 14.5);
  cairo_line_to(cr, 12.5, 4.5);
  cairo_close_path(cr);
  setVerticalGradient(cr, 4, 15, {{0.0, palette::kGoldLight}, {1.0, palette::kGoldDeep}});
  // The path is kept so that the outline can follow the same shape.
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // Ribs.
  setColour(cr, palette::kGoldShadow);
  for (double x : {6.5, 9.5}) {
    cairo_move_to(cr, x, 6.5);
    cairo_line_to(cr, x, 12.5);
  }
  cairo_stroke(cr);

  // Lid and handle.
  cairo_rectangle(cr, 1.5, 2.5, 13, 2);
  setGoldGradient(cr, 2, 5);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk);
  cairo_stroke(cr);
  cairo_move_to(cr, 6.5, 2.5);
  cairo_line_to(cr, 6.5, 0.5);
  cairo_line_to(cr, 9.5, 0.5);
  cairo_line_to(cr, 9.5, 2.5);
  cairo_stroke(cr);
}
