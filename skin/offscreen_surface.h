#pragma once
// Off-screen drawing for one pass: draw on cr() with the target's own coordinates; the destructor
// copies the area onto the target in one step (a plain copy, replacing what was there).
//
//   {
//     OffscreenSurface offscreen(cr, {0, 0, width, height});
//     DrawBackground(offscreen.cr());
//     DrawTexts(offscreen.cr());
//   }  // now on the target

#include <cairo.h>

class OffscreenSurface {
 public:
  // An empty area stands for the target's current clip extents. The buffer starts transparent.
  OffscreenSurface(cairo_t* target, const cairo_rectangle_int_t& area);
  ~OffscreenSurface();
  OffscreenSurface(const OffscreenSurface&) = delete;
  OffscreenSurface& operator=(const OffscreenSurface&) = delete;

  cairo_t* cr() const { return cr_; }
  // The buffer: the area's pixels, with the area's top-left corner at (0, 0).
  cairo_surface_t* buffer() const { return buffer_; }
  const cairo_rectangle_int_t& area() const { return area_; }

 private:
  cairo_t* target_;
  cairo_rectangle_int_t area_;
  cairo_surface_t* buffer_;
  cairo_t* cr_;
};
