// Path and paint helpers shared by every picture.
#pragma once

#include <cairo.h>

#include <initializer_list>

#include "palette.h"

struct GradientStop {
  double offset;
  Colour colour;
  double alpha = 1.0;
};

void setColour(cairo_t* cr, Colour colour, double alpha = 1.0);

// Each of these makes the gradient the current source.
void setVerticalGradient(cairo_t* cr, double y0, double y1, std::initializer_list<GradientStop> stops);
void setHorizontalGradient(cairo_t* cr, double x0, double x1, std::initializer_list<GradientStop> stops);
void setRadialGradient(cairo_t* cr, double cx, double cy, double radius,
                       std::initializer_list<GradientStop> stops);

// Gold that reads as metal: pale at the top edge, deep at the bottom.
void setGoldGradient(cairo_t* cr, double y0, double y1);

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void diamondPath(cairo_t* cr, double cx, double cy, double rx, double ry);

// A horizontal hairline whose ends fade out, for separators and trims.
void fadedLine(cairo_t* cr, double x0, double x1, double y, Colour colour, double alpha);
