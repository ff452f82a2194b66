#pragma once
// Colour matrices for skin pictures, applied the way the skin's art expects: to unpremultiplied
// pixels, as the row (red, green, blue, alpha, 1) times the 5 x 5 matrix, every value on the
// 0-to-1 scale and clamped to it. The last row is therefore the offset added to each channel.

#include <array>
#include <cairo.h>

#include "platform/window/surface_ptr.h"

using ColourMatrix = std::array<std::array<float, 5>, 5>;

// A 32-bit copy of `picture` with the matrix applied.
platform::SurfacePtr ApplyColourMatrix(cairo_surface_t* picture, const ColourMatrix& matrix);
