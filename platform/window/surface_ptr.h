#pragma once
// Owning handles for cairo pictures, so a picture is released with whatever holds it.

#include <cairo.h>
#include <memory>

namespace platform {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A new transparent picture of that size in memory (32-bit, premultiplied alpha).
inline SurfacePtr NewImageSurface(int width, int height) {
  return SurfacePtr(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
}

}  // namespace platform
