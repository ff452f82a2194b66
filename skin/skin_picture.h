#pragma once
// A skin picture that can be loaded again with another picture in its place (a skinned button
// keeps one per state).
//
//   SkinPicture picture;
//   if (picture.Load(314, ScaleFactor())) Draw(picture.surface());

#include <cstdint>

#include "platform/window/surface_ptr.h"

class SkinPicture {
 public:
  // Drops what was loaded, then loads PNG resource `id` for a window of that scale (LoadPngImage);
  // false (and empty) when that fails.
  bool Load(std::uint32_t id, int scale = 1);

  // nullptr when nothing is loaded.
  cairo_surface_t* surface() const { return surface_.get(); }
  // The logical size the picture is drawn at (a 2x picture has twice as many pixels); 0 when empty.
  int Width() const;
  int Height() const;

 private:
  platform::SurfacePtr surface_;
};
