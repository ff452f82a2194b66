/*
 * Sets cairo's current source to flat colours or gradients, and builds closed outlines for callers
 * to fill or stroke. The gradient setters create a pattern and hand it to one helper that adds the
 * stops, installs it and drops the local reference. The path functions only append to the current
 * path, while fadedLine also fills, which uses up any path still pending.
 */
#include "shapes.h"

#include <cmath>

namespace {

void addStops(cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops) {
  for (const GradientStop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(pattern, stop.offset, stop.colour.r, stop.colour.g, stop.colour.b,
                                      stop.alpha);
  }
}

void useAsSource(cairo_t* cr, cairo_pattern_t* pattern, std::initializer_list<GradientStop> stops) {
  addStops(pattern, stops);
  cairo_set_source(cr, pattern);
  // cairo_set_source took its own reference, so the one from creation is released here; without
  // this each gradient would leak.
  cairo_pattern_destroy(pattern);
}

}  // namespace

void setColour(cairo_t* cr, Colour colour, double alpha) {
  cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
}

void setVerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<GradientStop> stops) {
  useAsSource(cr, cairo_pattern_create_linear(0, y0, 0, y1), stops);
}

void setHorizontalGradient(cairo_t* cr, double x0, double x1, std::initializer_list<GradientStop> stops) {
  useAsSource(cr, cairo_pattern_create_linear(x0, 0, x1, 0), stops);
}

void setRadialGradient(cairo_t* cr, double cx, double cy, double radius,
                       std::initializer_list<GradientStop> stops) {
  useAsSource(cr, cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius), stops);
}

void setGoldGradient(cairo_t* cr, double y0, double y1) {
  // The narrow step from 0.45 to 0.55 makes the metallic edge: between y 10 and 19 it falls from
  // 14.05 to 14.95, under one pixel.
  setVerticalGradient(cr, y0, y1,
                      {{0.0, palette::kGoldPale}, {0.45, palette::kGoldLight}, {0.55, palette::kGold},
                       {1.0, palette::kGoldDeep}});
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // A radius above half the shorter side would make the corner arcs overlap, so a 10 x 6 box asked
  // for radius 5 gets 3.
  const double r = std::fmin(radius, std::fmin(w, h) / 2);
  // Starts without a current point; otherwise cairo_arc would draw a line from the previous one to
  // the first corner.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void diamondPath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  cairo_new_sub_path(cr);
  cairo_move_to(cr, cx, cy - ry);
  cairo_line_to(cr, cx + rx, cy);
  cairo_line_to(cr, cx, cy + ry);
  cairo_line_to(cr, cx - rx, cy);
  cairo_close_path(cr);
}

void fadedLine(cairo_t* cr, double x0, double x1, double y, Colour colour, double alpha) {
  setHorizontalGradient(cr, x0, x1,
                        {{0.0, colour, 0.0}, {0.2, colour, alpha}, {0.8, colour, alpha}, {1.0, colour, 0.0}});
  cairo_rectangle(cr, x0, y, x1 - x0, 1);
  cairo_fill(cr);
}
