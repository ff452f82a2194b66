#pragma once
// Off-screen drawing for one pass: draw on cr() with the target's own coordinates; the destructor
// copies the area onto the target in one step (a plain copy, replacing what was there).
//
//   {
//     CMyMemDC dc(cr, {0, 0, width, height});
//     DrawBackground(dc.cr());
//     DrawTexts(dc.cr());
//   }  // now on the target

#include <cairo.h>

class CMyMemDC {
 public:
  // An empty area stands for the target's current clip extents. The buffer starts transparent.
  CMyMemDC(cairo_t* target, const cairo_rectangle_int_t& area);
  ~CMyMemDC();
  CMyMemDC(const CMyMemDC&) = delete;
  CMyMemDC& operator=(const CMyMemDC&) = delete;

  cairo_t* cr() const { return m_pMemory; }
  // The buffer: the area's pixels, with the area's top-left corner at (0, 0).
  cairo_surface_t* buffer() const { return m_bmpBuffer; }
  const cairo_rectangle_int_t& area() const { return m_rcArea; }

 private:
  cairo_t* m_pTargetDC;
  cairo_rectangle_int_t m_rcArea;
  cairo_surface_t* m_bmpBuffer;
  cairo_t* m_pMemory;
};
