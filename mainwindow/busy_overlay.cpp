/*
 * Paints a tiled veil, a spinner and a line of text, and steps the spinner from a timer. OnCreate
 * loads the pictures and must come before the overlay is shown; ShowOver and HideOverlay start and
 * stop the timer along with the window. Each tick changes currentFrame_ and repaints just the
 * spinner's area, and OnPaint draws whichever frame is current.
 */
#include "mainwindow/busy_overlay.h"

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "skin/offscreen_surface.h"
#include "skin/png_image.h"
#include "skin/skin_text.h"

namespace {

constexpr std::uint32_t kVeilPng = 275;
constexpr std::array<std::uint32_t, 4> kFramePngs{276, 277, 278, 279};
// The frames' own size, for a frame whose picture is missing.
constexpr int kFrameSize = 23;
constexpr unsigned kSpinnerPeriodMs = 200;
// The spinner sits this far above the window's centre line.
constexpr int kSpinnerRise = 40;

constexpr int kTextBoxWidth = 200;
constexpr int kTextBoxHeight = 31;
constexpr SkinFont kTextFont{"arial", 14, false};
constexpr std::uint32_t kTextColour = 0xFFFFF5D3;

// With a compositor the whole overlay is slightly see-through; without one its dark surface is solid.
constexpr double kOpacity = 229 / 255.0;

}  // namespace

BusyOverlay::BusyOverlay(platform::Dialog* owner) : Dialog(owner) {}

void BusyOverlay::OnCreate() {
  veil_ = LoadPngImage(kVeilPng, ScaleFactor());
  for (std::size_t frame = 0; frame < kFramePngs.size(); ++frame) frames_[frame] = LoadPngImage(kFramePngs[frame], ScaleFactor());
  // A borrowed pointer: frames_ owns the picture and must keep it while it is current. It is null
  // when the picture could not be loaded.
  currentFrame_ = frames_[0].get();
  frameCounter_ = 1;
  // A pop-up of the main window: no taskbar or pager entry of its own.
  gtk_window_set_skip_taskbar_hint(gtkWindow(), TRUE);
  gtk_window_set_skip_pager_hint(gtkWindow(), TRUE);
  SetOpacity(kOpacity);
}

void BusyOverlay::ShowOver(const GdkRectangle& area) {
  // Placed before it is shown, so the overlay does not appear first at an earlier position.
  SetPlacement(area);
  spinnerTimer_.Start(kSpinnerPeriodMs);
  Show();
}

void BusyOverlay::HideOverlay() {
  spinnerTimer_.Stop();
  Hide();
}

GdkRectangle BusyOverlay::SpinnerRect() const {
  const int width = currentFrame_ ? platform::PictureWidth(currentFrame_) : kFrameSize;
  const int height = currentFrame_ ? platform::PictureHeight(currentFrame_) : kFrameSize;
  // In an 800 by 600 window a 23-pixel frame lands at x 388 and y 288 - 40 = 248. It ends at 271,
  // above the text box, which starts at 284.
  return {(Width() - width) / 2, (Height() - height) / 2 - kSpinnerRise, width, height};
}

void BusyOverlay::OnPaint(cairo_t* cr) {
  const int width = Width();
  const int height = Height();
  OffscreenSurface offscreen(cr, {0, 0, width, height});
  cairo_t* buffer = offscreen.cr();

  // An opaque white base gives see-through parts of the veil a defined colour beneath them, and
  // still covers the window when the veil is missing.
  cairo_set_source_rgb(buffer, 1, 1, 1);
  cairo_paint(buffer);
  if (veil_) {
    cairo_set_source_surface(buffer, veil_.get(), 0, 0);
    // Repeating tiles the veil over the whole window; by default cairo would paint nothing beyond
    // the picture's own edges.
    cairo_pattern_set_extend(cairo_get_source(buffer), CAIRO_EXTEND_REPEAT);
    cairo_paint(buffer);
  }

  // Without a picture the spinner is left out, and the text is still drawn.
  if (currentFrame_ != nullptr) {
    const GdkRectangle spinner = SpinnerRect();
    platform::SetSourcePicture(buffer, currentFrame_, spinner.x, spinner.y);
    cairo_rectangle(buffer, spinner.x, spinner.y, spinner.width, spinner.height);
    cairo_fill(buffer);
  }

  const cairo_rectangle_int_t textBox{(width - kTextBoxWidth) / 2, (height - kTextBoxHeight) / 2, kTextBoxWidth,
                                      kTextBoxHeight};
  DrawSkinText(buffer, platform::LoadResourceString(string_id::kCacheCleaningText), kTextFont, textBox, kTextColour);
}

void BusyOverlay::TurnSpinner() {
  // The counter is one ahead of the array index and reaches 5 after the fourth frame; this brings
  // it back to 1, so the index stays within 0 to 3.
  if (frameCounter_ < 1 || frameCounter_ > 4) frameCounter_ = 1;
  currentFrame_ = frames_[static_cast<std::size_t>(frameCounter_ - 1)].get();
  // The area is measured from the new frame, which relies on the frames sharing one size to cover
  // the old one completely.
  RepaintArea(SpinnerRect());
  ++frameCounter_;
}
