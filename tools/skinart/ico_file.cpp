/*
 * Packs a square cairo image into a single-image icon file. The whole file is built in memory as
 * little-endian bytes, in the order directory, entry, bitmap header, colour rows, mask rows, and
 * then goes to disk in one write. The sizes and the offset in the headers are worked out before
 * any pixel is visited, so they must stay in step with what the two pixel loops append.
 */
#include "ico_file.h"

#include <cstdint>
#include <fstream>
#include <vector>

namespace {

// Splits wider values by arithmetic, low byte first, so the output does not depend on the
// machine's byte order: u32(22) appends 22, 0, 0, 0.
class LittleEndianWriter {
 public:
  void u8(std::uint8_t value) { bytes_.push_back(value); }
  void u16(std::uint16_t value) {
    u8(static_cast<std::uint8_t>(value & 0xff));
    u8(static_cast<std::uint8_t>(value >> 8));
  }
  void u32(std::uint32_t value) {
    u16(static_cast<std::uint16_t>(value & 0xffff));
    u16(static_cast<std::uint16_t>(value >> 16));
  }
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

constexpr std::uint32_t kIconDirSize = 6;
constexpr std::uint32_t kDirEntrySize = 16;
constexpr std::uint32_t kInfoHeaderSize = 40;

// Undoes cairo's premultiplied alpha, rounding to nearest: channel 64 at alpha 128 gives (16320 +
// 64) / 128 = 128. Alpha 0 returns early to avoid dividing by zero.
std::uint8_t unpremultiply(std::uint32_t channel, std::uint32_t alpha) {
  return alpha == 0 ? 0 : static_cast<std::uint8_t>((channel * 255 + alpha / 2) / alpha);
}

}  // namespace

bool writeIcoFile(cairo_surface_t* image, const std::string& path) {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(image);
  const int size = cairo_image_surface_get_width(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  auto pixelAt = [&](int x, int y) { return reinterpret_cast<const std::uint32_t*>(data + y * stride)[x]; };

  // The mask's rows are padded to whole 32-bit words.
  const std::uint32_t maskRowBytes = (static_cast<std::uint32_t>(size) + 31) / 32 * 4;
  // For size 48: 9216 colour bytes, 8 mask bytes per row and 384 in all, so imageBytes is 9640.
  const std::uint32_t colourBytes = static_cast<std::uint32_t>(size * size * 4);
  const std::uint32_t maskBytes = maskRowBytes * static_cast<std::uint32_t>(size);
  const std::uint32_t imageBytes = kInfoHeaderSize + colourBytes + maskBytes;

  LittleEndianWriter out;
  out.u16(0);  // reserved
  out.u16(1);  // type: icon
  out.u16(1);  // one image
  out.u8(static_cast<std::uint8_t>(size));
  out.u8(static_cast<std::uint8_t>(size));
  out.u8(0);  // no palette
  out.u8(0);
  out.u16(1);   // planes
  out.u16(32);  // bits per pixel
  out.u32(imageBytes);
  // The image data starts right after the directory and its one entry, at byte 22.
  out.u32(kIconDirSize + kDirEntrySize);

  // BITMAPINFOHEADER; the height counts the colour image and the mask together.
  out.u32(kInfoHeaderSize);
  out.u32(static_cast<std::uint32_t>(size));
  out.u32(static_cast<std::uint32_t>(size * 2));
  out.u16(1);
  out.u16(32);
  out.u32(0);  // uncompressed
  out.u32(colourBytes + maskBytes);
  out.u32(0);
  out.u32(0);
  out.u32(0);
  out.u32(0);

  for (int y = size - 1; y >= 0; --y) {  // bottom-up, straight (not premultiplied) BGRA
    for (int x = 0; x < size; ++x) {
      const std::uint32_t pixel = pixelAt(x, y);
      const std::uint32_t alpha = pixel >> 24;
      out.u8(unpremultiply(pixel & 0xff, alpha));
      out.u8(unpremultiply((pixel >> 8) & 0xff, alpha));
      out.u8(unpremultiply((pixel >> 16) & 0xff, alpha));
      out.u8(static_cast<std::uint8_t>(alpha));
    }
  }
  for (int y = size - 1; y >= 0; --y) {  // AND mask: a set bit marks a fully transparent pixel
    std::vector<std::uint8_t> row(maskRowBytes, 0);
    for (int x = 0; x < size; ++x) {
      // The leftmost pixel takes the highest bit: x = 10 sets 0x20 in byte 1.
      if ((pixelAt(x, y) >> 24) == 0) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
    }
    for (std::uint8_t byte : row) out.u8(byte);
  }

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(out.bytes().data()), static_cast<std::streamsize>(out.bytes().size()));
  // A failed open leaves the stream in a failed state, so this returns false for it too.
  return static_cast<bool>(file);
}
