#include "skin/skin_message_box.h"

#include "skin/offscreen_surface.h"
#include "skin/png_image.h"
#include "skin/skin_text.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 109;

constexpr std::uint32_t kBackgroundPng = 304;
constexpr std::uint32_t kOkNormalPng = 314;
constexpr std::uint32_t kOkHoverPng = 313;
constexpr std::uint32_t kCancelNormalPng = 312;
constexpr std::uint32_t kCancelHoverPng = 311;
constexpr std::uint32_t kClosePng = 316;

constexpr cairo_rectangle_int_t kTitleBox{85, 7, 100, 25};
constexpr cairo_rectangle_int_t kMessageBox{28, 33, 220, 30};
constexpr SkinFont kTitleFont{"微软雅黑", 15, true};
constexpr SkinFont kMessageFont{"arial", 11, false};
constexpr std::uint32_t kTextColour = 0xFFDAC29D;

}  // namespace

SkinMessageBox::SkinMessageBox(platform::Dialog* parent)
    : Dialog(parent, platform::WindowStyle{.dragByBackground = true}) {}

void SkinMessageBox::SetTexts(const std::string& title, const std::string& message) {
  title_ = title;
  message_ = message;
}

void SkinMessageBox::OnCreate() {
  SetSize(kWidth, kHeight);
  // The title names the box's taskbar entry too.
  SetTitle(title_);
  const int width = Width();
  const int height = Height();

  close_.Create(*this, [this] { EndModal(kDeclined); });
  close_.SetPlacement({width - 25, 10, 28, 26});
  close_.SetPictures(kClosePng, kClosePng, kClosePng);
  confirm_.Create(*this, [this] { EndModal(kConfirmed); });
  confirm_.SetPlacement({45, height - 45, 82, 34});
  confirm_.SetPictures(kOkNormalPng, kOkHoverPng, kOkHoverPng);
  decline_.Create(*this, [this] { EndModal(kDeclined); });
  decline_.SetPlacement({137, height - 45, 82, 34});
  decline_.SetPictures(kCancelNormalPng, kCancelHoverPng, kCancelHoverPng);

  background_ = LoadPngImage(kBackgroundPng, ScaleFactor());
  Center();
}

void SkinMessageBox::OnPaint(cairo_t* cr) {
  OffscreenSurface offscreen(cr, {0, 0, Width(), Height()});
  if (background_) {
    // At its own size: the rows below the window are cut.
    platform::SetSourcePicture(offscreen.cr(), background_.get(), 0, 0);
    cairo_rectangle(offscreen.cr(), 0, 0, platform::PictureWidth(background_.get()),
                    platform::PictureHeight(background_.get()));
    cairo_fill(offscreen.cr());
  }
  DrawSkinText(offscreen.cr(), title_, kTitleFont, kTitleBox, kTextColour);
  DrawSkinText(offscreen.cr(), message_, kMessageFont, kMessageBox, kTextColour);
}

bool SkinMessageBox::OnKeyPress(const GdkEventKey& key) {
  if (key.keyval != GDK_KEY_Escape) return false;
  EndModal(kDeclined);
  return true;
}
