// The busy overlay: its one-pixel veil and the four frames of the spinner, a 2 x 2 grid of cells
// whose lit cell walks round clockwise.
#pragma once

#include <cairo.h>

void paintOverlayVeil(cairo_t* cr);                                // PNG 275, 1 x 1
void paintSpinnerFrame(cairo_t* cr, int width, int height, int litCell);  // PNGs 276..279, cells 0..3
