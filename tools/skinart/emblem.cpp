#include "emblem.h"

#include "shapes.h"

namespace {

// Unit shield: 1.0 wide, 1.2 tall, centred on the origin; the top edge has a notch in its middle.
void unitShieldPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.5, -0.6);
  cairo_line_to(cr, -0.14, -0.6);
  cairo_line_to(cr, 0.0, -0.5);
  cairo_line_to(cr, 0.14, -0.6);
  cairo_line_to(cr, 0.5, -0.6);
  cairo_line_to(cr, 0.5, -0.02);
  cairo_curve_to(cr, 0.5, 0.32, 0.24, 0.5, 0.0, 0.6);
  cairo_curve_to(cr, -0.24, 0.5, -0.5, 0.32, -0.5, -0.02);
  cairo_close_path(cr);
}

void unitLetterPath(cairo_t* cr) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, -0.33, -0.33);
  cairo_line_to(cr, -0.13, -0.33);
  cairo_line_to(cr, 0.0, 0.08);
  cairo_line_to(cr, 0.13, -0.33);
  cairo_line_to(cr, 0.33, -0.33);
  cairo_line_to(cr, 0.06, 0.40);
  cairo_line_to(cr, -0.06, 0.40);
  cairo_close_path(cr);
}

}  // namespace

void emblemShieldPath(cairo_t* cr, double cx, double cy, double height) {
  const double scale = height / 1.2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);
  unitShieldPath(cr);
  cairo_restore(cr);
}

void drawEmblem(cairo_t* cr, double cx, double cy, double height, bool detailed) {
  const double scale = height / 1.2;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, scale, scale);

  // Gold rim: the whole shield in metal, then a dark edge so it holds on light backgrounds too.
  unitShieldPath(cr);
  setGoldGradient(cr, -0.6, 0.6);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk, 0.85);
  cairo_set_line_width(cr, detailed ? 0.025 : 0.05);
  cairo_stroke(cr);

  // Crimson field inside the rim.
  cairo_save(cr);
  cairo_scale(cr, 0.8, 0.8);
  unitShieldPath(cr);
  cairo_restore(cr);
  setRadialGradient(cr, -0.1, -0.25, 0.75,
                    {{0.0, palette::kCrimson}, {0.6, palette::kCrimsonDark}, {1.0, palette::kCrimsonDeep}});
  cairo_fill(cr);

  if (detailed) {
    cairo_save(cr);
    cairo_scale(cr, 0.72, 0.72);
    unitShieldPath(cr);
    cairo_restore(cr);
    setColour(cr, palette::kGold, 0.55);
    cairo_set_line_width(cr, 0.012);
    cairo_stroke(cr);
  }

  // The letter, with a soft drop so it stands off the field.
  cairo_save(cr);
  cairo_translate(cr, 0.02, 0.03);
  unitLetterPath(cr);
  cairo_restore(cr);
  setColour(cr, palette::kInk, 0.6);
  cairo_fill(cr);
  unitLetterPath(cr);
  setGoldGradient(cr, -0.33, 0.4);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kGoldDeep);
  cairo_set_line_width(cr, detailed ? 0.015 : 0.03);
  cairo_stroke(cr);

  // A small jewel sits in the notch between the arms.
  diamondPath(cr, 0.0, -0.2, 0.06, 0.09);
  setColour(cr, palette::kGoldPale);
  cairo_fill(cr);

  cairo_restore(cr);
}
