#pragma once
// Skin pictures: PNG resources of the running executable (type "PNG"), decoded in memory.
//
//   platform::SurfacePtr background = LoadPngImage(304);  // nullptr when it cannot be had
//   if (background) { cairo_set_source_surface(cr, background.get(), 0, 0); cairo_paint(cr); }

#include <cstdint>

#include "platform/window/surface_ptr.h"

// A new picture from PNG resource `id`, or nullptr when there is no such resource or it does not
// decode. The caller owns it.
platform::SurfacePtr LoadPngImage(std::uint32_t id);

// The same for a bitmap resource (type "BITMAP"; stored as PNG bytes).
platform::SurfacePtr LoadBitmapImage(std::uint32_t id);
