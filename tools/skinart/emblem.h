// The product's emblem: a gold-rimmed crimson shield carrying a V. Used by the logo, the icons and
// the watermark of the login panel.
#pragma once

#include <cairo.h>

// Draws the emblem centred on (cx, cy), `height` pixels tall (width is 5/6 of it).
// `detailed` adds the inner trim line, which only reads at larger sizes.
void drawEmblem(cairo_t* cr, double cx, double cy, double height, bool detailed);

// The shield's outline alone, for shadows and watermarks.
void emblemShieldPath(cairo_t* cr, double cx, double cy, double height);
