/*
 * Turns image bytes from the executable's resources into cairo surfaces, either during the call or
 * ahead of time on a detached thread. DecodePicturesAhead reserves a map entry for each requested
 * picture before its thread starts. A load with the same kind, id and scale waits for that entry,
 * takes the picture out and removes the entry; other loads decode on the calling thread. The map,
 * its mutex and its condition variable are shared for the life of the process.
 */
#include "skin/png_image.h"

#include <condition_variable>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>

#include "platform/own_resources.h"
#include "platform/window/window_shape.h"

namespace {

struct PngReader {
  const std::string* bytes;
  std::size_t offset = 0;
};

cairo_status_t ReadPngBytes(void* closure, unsigned char* data, unsigned int length) {
  auto* reader = static_cast<PngReader*>(closure);
  // The offset advances only after this check, so it never passes the size and the subtraction
  // cannot wrap. A request beyond the end fails as a whole, which makes a truncated picture a read
  // error.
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
  // On failure cairo returns an error surface rather than null, so the status has to be asked.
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

using PictureKey = std::tuple<PictureToDecode::Kind, std::uint32_t, int>;

// The pictures of DecodePicturesAhead: nothing while its thread is still at one, then what it
// decoded (a null picture too).
struct PicturesAhead {
  std::mutex mutex;
  std::condition_variable decoded;
  std::map<PictureKey, std::optional<platform::SurfacePtr>> pictures;
};

PicturesAhead& Ahead() {
  // Never destroyed: a decoding thread may still run at the process's end.
  static PicturesAhead* ahead = new PicturesAhead;
  return *ahead;
}

platform::SurfacePtr Decode(PictureToDecode::Kind kind, std::uint32_t id, int scale) {
  return kind == PictureToDecode::Kind::kPng
             ? DecodeForScale(platform::resource_type::kPng, platform::resource_type::kPng2x, id, scale)
             : DecodeForScale(platform::resource_type::kBitmap, platform::resource_type::kBitmap2x, id, scale);
}

platform::SurfacePtr Load(PictureToDecode::Kind kind, std::uint32_t id, int scale) {
  PicturesAhead& ahead = Ahead();
  const PictureKey key{kind, id, scale};
  {
    std::unique_lock lock(ahead.mutex);
    const auto found = ahead.pictures.find(key);
    if (found != ahead.pictures.end()) {
      // Waiting releases the mutex, which lets the thread store its result. The iterator stays
      // valid while other keys come and go.
      ahead.decoded.wait(lock, [&] { return found->second.has_value(); });
      platform::SurfacePtr picture = std::move(*found->second);
      ahead.pictures.erase(found);
      return picture;
    }
  }
  // Decoded outside the lock, so a slow picture does not hold up other loads.
  return Decode(kind, id, scale);
}

}  // namespace

void DecodePicturesAhead(std::vector<PictureToDecode> pictures, int scale) {
  PicturesAhead& ahead = Ahead();
  {
    // The entries exist before the thread starts, so a load right after this call waits for them
    // instead of decoding the same picture itself.
    const std::lock_guard lock(ahead.mutex);
    for (const PictureToDecode& picture : pictures) ahead.pictures.try_emplace({picture.kind, picture.id, scale});
  }
  std::thread([pictures = std::move(pictures), scale, &ahead] {
    for (const PictureToDecode& picture : pictures) {
      platform::SurfacePtr decoded = Decode(picture.kind, picture.id, scale);
      // Done before the picture is published, while this thread is still its sole owner.
      if (decoded && picture.shapesAWindow) platform::KeepOpaqueRegion(decoded.get());
      const std::lock_guard lock(ahead.mutex);
      ahead.pictures[{picture.kind, picture.id, scale}] = std::move(decoded);
      ahead.decoded.notify_all();
    }
  }).detach();
}

platform::SurfacePtr LoadPngImage(std::uint32_t id, int scale) { return Load(PictureToDecode::Kind::kPng, id, scale); }

platform::SurfacePtr LoadBitmapImage(std::uint32_t id, int scale) {
  return Load(PictureToDecode::Kind::kBitmap, id, scale);
}
