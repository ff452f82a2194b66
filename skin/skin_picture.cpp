/*
 * Load replaces surface_ with whatever LoadPngImage returns, so after a failed load both sizes
 * read 0.
 */
#include "skin/skin_picture.h"

#include "skin/png_image.h"

bool SkinPicture::Load(std::uint32_t id, int scale) {
  surface_ = LoadPngImage(id, scale);
  return surface_ != nullptr;
}

int SkinPicture::Width() const { return surface_ ? platform::PictureWidth(surface_.get()) : 0; }

int SkinPicture::Height() const { return surface_ ? platform::PictureHeight(surface_.get()) : 0; }
