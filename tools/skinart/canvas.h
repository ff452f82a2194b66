// An owned cairo image surface with its drawing context.
#pragma once

#include <cairo.h>

#include <string>

class Canvas {
 public:
  // RGB24 for opaque pictures (written as a PNG without alpha), ARGB32 otherwise.
  Canvas(int width, int height, bool withAlpha = true);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  bool writePng(const std::string& path) const;

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
};
