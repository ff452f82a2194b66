#pragma once
// A skin picture held by an object that loads it from a PNG resource and may load another one in
// its place (the skinned button keeps one per state).
//
//   CGdiPlusBitmapResource picture;
//   if (picture.Load(314)) Draw(picture.image());

#include <cstdint>

#include "platform/window/surface_ptr.h"

class CGdiPlusBitmap {
 public:
  virtual ~CGdiPlusBitmap() = default;

  // nullptr when nothing is loaded.
  cairo_surface_t* image() const { return m_pBitmap.get(); }
  // The logical size the picture is drawn at (a 2x picture has twice as many pixels).
  int Width() const;
  int Height() const;

 protected:
  platform::SurfacePtr m_pBitmap;
};

class CGdiPlusBitmapResource : public CGdiPlusBitmap {
 public:
  // Drops what was loaded, then loads PNG resource `id` for a window of that scale (LoadPngImage);
  // false (and empty) when that fails.
  bool Load(std::uint32_t id, int scale = 1);
};
