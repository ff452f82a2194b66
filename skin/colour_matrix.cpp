/*
 * Copies a picture into a new 32-bit surface and runs every pixel of that copy through the matrix
 * in place; the source picture is only read. Each pixel is split into channels, divided by its
 * alpha, multiplied by the matrix, then clamped and packed again with the colours multiplied by
 * the new alpha.
 */
#include "skin/colour_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

float Channel(std::uint32_t pixel, int shift) { return static_cast<float>((pixel >> shift) & 0xFF) / 255.0f; }

std::uint32_t ToByte(float value) {
  return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Transform(std::uint32_t pixel, const ColourMatrix& m) {
  const float alpha = Channel(pixel, 24);
  // A fully transparent pixel stays 0 whatever the offset row adds, and the divisions below never
  // divide by zero.
  if (alpha == 0.0f) return 0;
  // Cairo keeps colours multiplied by alpha; the matrix works on the plain colour.
  const float in[5] = {Channel(pixel, 16) / alpha, Channel(pixel, 8) / alpha, Channel(pixel, 0) / alpha, alpha, 1.0f};
  float out[4];
  for (int column = 0; column < 4; ++column) {
    out[column] = 0.0f;
    for (int row = 0; row < 5; ++row) out[column] += in[row] * m[row][column];
  }
  const float outAlpha = std::clamp(out[3], 0.0f, 1.0f);
  // Clamping before the multiplication keeps each colour at or below alpha, as premultiplied
  // pixels require: 1.2 at alpha 0.5 gives 0.5, byte 128.
  const auto premultiplied = [&](float value) { return ToByte(std::clamp(value, 0.0f, 1.0f) * outAlpha); };
  return ToByte(outAlpha) << 24 | premultiplied(out[0]) << 16 | premultiplied(out[1]) << 8 | premultiplied(out[2]);
}

}  // namespace

platform::SurfacePtr ApplyColourMatrix(cairo_surface_t* picture, const ColourMatrix& matrix) {
  const int scale = platform::PictureScale(picture);
  platform::SurfacePtr result =
      platform::NewImageSurface(platform::PictureWidth(picture), platform::PictureHeight(picture), scale);
  const int width = cairo_image_surface_get_width(result.get());
  const int height = cairo_image_surface_get_height(result.get());
  // Painting first turns any picture format into 32-bit premultiplied pixels.
  cairo_t* cr = cairo_create(result.get());
  cairo_set_source_surface(cr, picture, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);

  // Drawing must be finished before the bytes are touched, and cairo must be told afterwards that
  // they changed.
  cairo_surface_flush(result.get());
  unsigned char* pixels = cairo_image_surface_get_data(result.get());
  const int stride = cairo_image_surface_get_stride(result.get());
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * stride);
    for (int x = 0; x < width; ++x) row[x] = Transform(row[x], matrix);
  }
  cairo_surface_mark_dirty(result.get());
  return result;
}
