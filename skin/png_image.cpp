#include "skin/png_image.h"

#include <cstring>
#include <string>

#include "platform/own_resources.h"

namespace {

struct PngReader {
  const std::string* bytes;
  std::size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  if (reader->bytes->size() - reader->offset < length) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(data, reader->bytes->data() + reader->offset, length);
  reader->offset += length;
  return CAIRO_STATUS_SUCCESS;
}

platform::SurfacePtr DecodeResource(std::string_view type, std::uint32_t id) {
  const std::string* bytes = platform::FindOwnResource(type, id);
  if (bytes == nullptr || bytes->empty()) return nullptr;
  PngReader reader{bytes};
  platform::SurfacePtr picture(cairo_image_surface_create_from_png_stream(ReadPngBytes, &reader));
  if (cairo_surface_status(picture.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
  return picture;
}

// The 2x picture for a window of that scale when there is one, else the 1x picture.
platform::SurfacePtr DecodeForScale(std::string_view type, std::string_view type2x, std::uint32_t id, int scale) {
  if (scale >= 2) {
    if (platform::SurfacePtr picture = DecodeResource(type2x, id)) {
      cairo_surface_set_device_scale(picture.get(), 2, 2);
      return picture;
    }
  }
  return DecodeResource(type, id);
}

}  // namespace

platform::SurfacePtr LoadPngImage(std::uint32_t id, int scale) {
  return DecodeForScale(platform::resource_type::kPng, platform::resource_type::kPng2x, id, scale);
}

platform::SurfacePtr LoadBitmapImage(std::uint32_t id, int scale) {
  return DecodeForScale(platform::resource_type::kBitmap, platform::resource_type::kBitmap2x, id, scale);
}
