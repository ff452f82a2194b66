/*
 * Gives a drawing pass its own buffer, made compatible with the target's surface. The constructor
 * shifts the buffer's coordinates by the area's corner, and the destructor copies the buffer back
 * to that corner and frees it, so the target context must outlive the object.
 */
#include "skin/mem_dc.h"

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
  // Rounded outward so that partly covered pixels are included: 10.4 to 20.2 gives left 10 and
  // width 11.
  return {left, top, static_cast<int>(std::ceil(x2)) - left, static_cast<int>(std::ceil(y2)) - top};
}

}  // namespace

CMyMemDC::CMyMemDC(cairo_t* target, const cairo_rectangle_int_t& area)
    : m_pTargetDC(target), m_rcArea(area.width > 0 && area.height > 0 ? area : ClipExtents(target)) {
  m_bmpBuffer = cairo_surface_create_similar(cairo_get_target(target), CAIRO_CONTENT_COLOR_ALPHA, m_rcArea.width,
                                             m_rcArea.height);
  m_pMemory = cairo_create(m_bmpBuffer);
  cairo_translate(m_pMemory, -m_rcArea.x, -m_rcArea.y);
}

CMyMemDC::~CMyMemDC() {
  cairo_destroy(m_pMemory);
  cairo_save(m_pTargetDC);
  cairo_set_operator(m_pTargetDC, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(m_pTargetDC, m_bmpBuffer, m_rcArea.x, m_rcArea.y);
  cairo_rectangle(m_pTargetDC, m_rcArea.x, m_rcArea.y, m_rcArea.width, m_rcArea.height);
  cairo_fill(m_pTargetDC);
  cairo_restore(m_pTargetDC);
  cairo_surface_destroy(m_bmpBuffer);
}
