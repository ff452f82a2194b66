#pragma once
// Owning handles for cairo pictures, so a picture is released with whatever holds it.
//
// A picture made for a window scale above 1 carries that scale as its cairo device scale: it is
// drawn at its logical size with `scale` device pixels per logical pixel. PictureWidth and
// PictureHeight give that logical size; cairo_image_surface_get_width gives the device pixels.

#include <cairo.h>
#include <memory>

namespace platform {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceRelease>;

// A new transparent picture of that logical size in memory (32-bit, premultiplied alpha), with
// `scale` device pixels per logical pixel.
inline SurfacePtr NewImageSurface(int width, int height, int scale = 1) {
  SurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width * scale, height * scale));
  cairo_surface_set_device_scale(surface.get(), scale, scale);
  return surface;
}

// The device scale of an image surface (1 for a plain one).
inline int PictureScale(cairo_surface_t* picture) {
  double x = 1;
  double y = 1;
  cairo_surface_get_device_scale(picture, &x, &y);
  return x < 1 ? 1 : static_cast<int>(x);
}

inline int PictureWidth(cairo_surface_t* picture) {
  return cairo_image_surface_get_width(picture) / PictureScale(picture);
}

inline int PictureHeight(cairo_surface_t* picture) {
  return cairo_image_surface_get_height(picture) / PictureScale(picture);
}

// Makes the picture the source of `cr` with its top-left corner at (x, y). A 1x picture enlarged
// for a window at scale 2 keeps its edge pixels instead of fading them into what lies beside it
// (which, over a colour key, would leave a visible fringe).
inline void SetSourcePicture(cairo_t* cr, cairo_surface_t* picture, double x, double y) {
  cairo_set_source_surface(cr, picture, x, y);
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
}

}  // namespace platform
