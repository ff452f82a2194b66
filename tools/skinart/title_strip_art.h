// The main window's 30-pixel title strip: left end with the logo, a tiling middle piece and the right
// end that sits under the window buttons.
#pragma once

#include <cairo.h>

constexpr int kTitleStripHeight = 30;

void paintTitleLeft(cairo_t* cr, int width);    // PNG 203
void paintTitleMiddle(cairo_t* cr, int width);  // PNG 172
void paintTitleRight(cairo_t* cr, int width);   // PNG 206
