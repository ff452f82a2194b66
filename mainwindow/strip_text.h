#pragma once
// The title strip's lettering, which the game area's notice shares: "微软雅黑" at a pixel size, in
// the strip's light yellow.

#include <pango/pangocairo.h>

inline constexpr double kStripTextRgb[] = {255 / 255.0, 243 / 255.0, 205 / 255.0};

// A text layout in the strip's font at `pixels`; the caller unrefs it.
PangoLayout* NewStripTextLayout(cairo_t* cr, int pixels);
