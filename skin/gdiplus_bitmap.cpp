#include "skin/gdiplus_bitmap.h"

#include "skin/png_image.h"

int CGdiPlusBitmap::Width() const { return m_pBitmap ? cairo_image_surface_get_width(m_pBitmap.get()) : 0; }

int CGdiPlusBitmap::Height() const { return m_pBitmap ? cairo_image_surface_get_height(m_pBitmap.get()) : 0; }

bool CGdiPlusBitmapResource::Load(std::uint32_t id) {
  m_pBitmap.reset();
  m_pBitmap = LoadPngImage(id);
  return m_pBitmap != nullptr;
}
