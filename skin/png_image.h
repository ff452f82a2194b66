#pragma once
// Skin pictures: PNG resources of the running executable (type "PNG"), decoded in memory.
//
//   platform::SurfacePtr background = LoadPngImage(304, ScaleFactor());  // nullptr when it cannot be had
//   if (background) { cairo_set_source_surface(cr, background.get(), 0, 0); cairo_paint(cr); }
//
// For a window at scale 2 or more the picture drawn at twice the size is taken when the build
// carries it; it comes with device scale 2, so it draws at the 1x picture's logical size with all its
// detail (platform::PictureWidth gives that size). Without it the 1x picture serves, drawn enlarged.

#include <cstdint>
#include <vector>

#include "platform/window/surface_ptr.h"

// A picture to decode ahead: a PNG resource, or a bitmap one; the picture of a layered window comes
// with the window's shape worked out too.
struct PictureToDecode {
  enum class Kind { kPng, kBitmap };
  Kind kind = Kind::kPng;
  std::uint32_t id = 0;
  bool shapesAWindow = false;
};

// Starts decoding `pictures` for windows of `scale` on a thread of its own, while the program does
// other work. The next load of each (at that scale) takes it from there, waiting for the thread if
// it is still at it; later loads decode anew.
void DecodePicturesAhead(std::vector<PictureToDecode> pictures, int scale);

// A new picture from PNG resource `id`, or nullptr when there is no such resource or it does not
// decode. The caller owns it.
platform::SurfacePtr LoadPngImage(std::uint32_t id, int scale = 1);

// The same for a bitmap resource (type "BITMAP"; stored as PNG bytes).
platform::SurfacePtr LoadBitmapImage(std::uint32_t id, int scale = 1);
