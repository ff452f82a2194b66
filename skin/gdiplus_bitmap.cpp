/*
 * Holds at most one decoded skin picture, replaces it on each load and reports size 0 while empty.
 */
#include "skin/gdiplus_bitmap.h"

#include "skin/png_image.h"

int CGdiPlusBitmap::Width() const { return m_pBitmap ? platform::PictureWidth(m_pBitmap.get()) : 0; }

int CGdiPlusBitmap::Height() const { return m_pBitmap ? platform::PictureHeight(m_pBitmap.get()) : 0; }

bool CGdiPlusBitmapResource::Load(std::uint32_t id, int scale) {
  m_pBitmap.reset();
  m_pBitmap = LoadPngImage(id, scale);
  return m_pBitmap != nullptr;
}
