/*
 * Turns pictures into cairo regions by testing each pixel, and sends regions to the X server as a
 * window's bounding and input shapes. Both kinds of region are built through an A8 mask that GDK
 * converts. An opaque region can be worked out ahead and attached to its picture as user data,
 * where OpaqueRegion looks first.
 */
#include "platform/window/window_shape.h"

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>
#include <gdk/gdkx.h>
#include <vector>

#include "platform/window/surface_ptr.h"

namespace platform {

namespace {

// The region of the picture's device pixels that `keep` accepts, read pixel by pixel, so that a
// picture's device scale never turns the region into logical pixels.
template <typename Keep>
cairo_region_t* RegionOfPixels(cairo_surface_t* picture, Keep keep) {
  // Finishes pending drawing before the pixel memory is read directly.
  cairo_surface_flush(picture);
  const int width = cairo_image_surface_get_width(picture);
  const int height = cairo_image_surface_get_height(picture);
  const int stride = cairo_image_surface_get_stride(picture);
  const unsigned char* pixels = cairo_image_surface_get_data(picture);

  SurfacePtr mask(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  const int maskStride = cairo_image_surface_get_stride(mask.get());
  unsigned char* maskPixels = cairo_image_surface_get_data(mask.get());
  for (int y = 0; y < height; ++y) {
    // The stride counts bytes and may include padding, so the row is located on the byte pointer
    // before the cast.
    const auto* row = reinterpret_cast<const std::uint32_t*>(pixels + y * stride);
    for (int x = 0; x < width; ++x) maskPixels[y * maskStride + x] = keep(row[x]) ? 255 : 0;
  }
  // Cairo must be told that the mask's memory was written behind its back.
  cairo_surface_mark_dirty(mask.get());
  return gdk_cairo_region_create_from_surface(mask.get());
}

// Only the address of this key matters; cairo compares pointers.
const cairo_user_data_key_t kKeptOpaqueRegion{};

cairo_region_t* WorkOutOpaqueRegion(cairo_surface_t* picture) {
  // Alpha is the top byte: 0x80000000 gives 128 and is kept, 0x7FFFFFFF gives 127 and is not.
  return RegionOfPixels(picture, [](std::uint32_t pixel) { return (pixel >> 24) >= 128; });
}

}  // namespace

cairo_region_t* OpaqueRegion(cairo_surface_t* picture) {
  if (const auto* kept = static_cast<const cairo_region_t*>(cairo_surface_get_user_data(picture, &kKeptOpaqueRegion))) {
    // A copy, because the caller destroys its region while the picture still holds this one.
    return cairo_region_copy(kept);
  }
  return WorkOutOpaqueRegion(picture);
}

void KeepOpaqueRegion(cairo_surface_t* picture) {
  // Cairo runs the destroy function when the picture goes away or the key is set again.
  cairo_surface_set_user_data(picture, &kKeptOpaqueRegion, WorkOutOpaqueRegion(picture),
                              [](void* region) { cairo_region_destroy(static_cast<cairo_region_t*>(region)); });
}

cairo_region_t* RegionWithoutColour(cairo_surface_t* picture, std::uint32_t rgb) {
  // For rgb 0x00FF00 the key is 0xFF00FF00; a half-transparent pixel of that colour differs and
  // stays in the region.
  const std::uint32_t keyPixel = 0xFF000000u | (rgb & 0xFFFFFFu);
  return RegionOfPixels(picture, [keyPixel](std::uint32_t pixel) { return pixel != keyPixel; });
}

namespace {

// GDK keeps the shape of a top-level window to itself; the X server is told directly.
void ApplyXShape(GdkWindow* window, int kind, const cairo_region_t* region) {
  Display* display = GDK_WINDOW_XDISPLAY(window);
  const Window xid = GDK_WINDOW_XID(window);
  if (region == nullptr) {
    // A None mask removes the shape altogether, whereas an empty region sends zero rectangles and
    // leaves nothing.
    XShapeCombineMask(display, xid, kind, 0, 0, None, ShapeSet);
    return;
  }
  std::vector<XRectangle> rectangles;
  for (int i = 0; i < cairo_region_num_rectangles(region); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(region, i, &r);
    rectangles.push_back({static_cast<short>(r.x), static_cast<short>(r.y), static_cast<unsigned short>(r.width),
                          static_cast<unsigned short>(r.height)});
  }
  // YXBanded promises sorted bands, the order in which cairo regions list their rectangles.
  XShapeCombineRectangles(display, xid, kind, 0, 0, rectangles.data(), static_cast<int>(rectangles.size()), ShapeSet,
                          YXBanded);
}

}  // namespace

void SetWindowShape(GdkWindow* window, const cairo_region_t* shown, const cairo_region_t* clickable) {
  ApplyXShape(window, ShapeBounding, shown);
  ApplyXShape(window, ShapeInput, clickable);
  XFlush(GDK_WINDOW_XDISPLAY(window));
}

}  // namespace platform
