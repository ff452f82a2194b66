/*
 * Collects drawing in a temporary surface and puts it on the target when the object is destroyed.
 * The shift in the constructor and the offset in the destructor cancel out, so callers keep the
 * target's coordinates. The target context is borrowed and must still be alive at destruction.
 */
#include "skin/offscreen_surface.h"

#include <cmath>

namespace {

cairo_rectangle_int_t ClipExtents(cairo_t* target) {
  double x1 = 0;
  double y1 = 0;
  double x2 = 0;
  double y2 = 0;
  cairo_clip_extents(target, &x1, &y1, &x2, &y2);
  const int left = static_cast<int>(std::floor(x1));
  const int top = static_cast<int>(std::floor(y1));
  return {left, top, static_cast<int>(std::ceil(x2)) - left, static_cast<int>(std::ceil(y2)) - top};
}

}  // namespace

OffscreenSurface::OffscreenSurface(cairo_t* target, const cairo_rectangle_int_t& area)
    : target_(target), area_(area.width > 0 && area.height > 0 ? area : ClipExtents(target)) {
  buffer_ = cairo_surface_create_similar(cairo_get_target(target), CAIRO_CONTENT_COLOR_ALPHA, area_.width,
                                         area_.height);
  cr_ = cairo_create(buffer_);
  cairo_translate(cr_, -area_.x, -area_.y);
}

OffscreenSurface::~OffscreenSurface() {
  cairo_destroy(cr_);
  // Save and restore keep the SOURCE operator and the buffer source out of the target's later
  // drawing.
  cairo_save(target_);
  cairo_set_operator(target_, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(target_, buffer_, area_.x, area_.y);
  cairo_rectangle(target_, area_.x, area_.y, area_.width, area_.height);
  cairo_fill(target_);
  cairo_restore(target_);
  cairo_surface_destroy(buffer_);
}
