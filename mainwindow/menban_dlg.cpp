/*
 * Paints a tiled backdrop with a four-picture spinner and a line of text over it, and animates the
 * spinner by timer. OnInitDialog loads the pictures that painting and ticking use. Each spinner
 * tick picks the next frame and invalidates only the spinner's rectangle, and OnPaint then draws
 * whichever frame is current.
 */
#include "mainwindow/menban_dlg.h"

#include "base/string_ids.h"
#include "platform/own_resources.h"
#include "skin/mem_dc.h"
#include "skin/png_image.h"
#include "skin/skin_text.h"

namespace {

constexpr std::uint32_t kVeilPng = 275;
constexpr std::array<std::uint32_t, 4> kFramePngs{276, 277, 278, 279};
// The frames' own size, for a frame whose picture is missing.
constexpr int kFrameSize = 23;
// The spinner sits this far above the window's centre line.
constexpr int kSpinnerRise = 40;

constexpr int kTextBoxWidth = 200;
constexpr int kTextBoxHeight = 31;
constexpr SkinFont kTextFont{"arial", 14, false};
constexpr std::uint32_t kTextColour = 0xFFFFF5D3;

// With a compositor the whole overlay is slightly see-through; without one its dark surface is solid.
constexpr double kOpacity = 229 / 255.0;

}  // namespace

CMenbanDlg::CMenbanDlg(platform::Dialog* owner) : Dialog(owner) {}

bool CMenbanDlg::OnInitDialog() {
  m_pVeil = LoadPngImage(kVeilPng, ScaleFactor());
  for (std::size_t frame = 0; frame < kFramePngs.size(); ++frame) m_pFrames[frame] = LoadPngImage(kFramePngs[frame], ScaleFactor());
  // Borrowed from m_pFrames, which keeps ownership; null if that picture is missing.
  m_pCurrentFrame = m_pFrames[0].get();
  m_nFrameCounter = 1;
  // A pop-up of the main window: no taskbar or pager entry of its own.
  gtk_window_set_skip_taskbar_hint(gtkWindow(), TRUE);
  gtk_window_set_skip_pager_hint(gtkWindow(), TRUE);
  SetOpacity(kOpacity);
  return true;
}

void CMenbanDlg::ShowOver(const GdkRectangle& area) {
  MoveWindow(area.x, area.y, area.width, area.height);
  // Neither frame nor counter is reset here, so a second showing resumes where the last one
  // stopped.
  SetTimer(IDT_SPINNER, kSpinnerPeriodMs);
  Show();
}

void CMenbanDlg::HideOverlay() {
  KillTimer(IDT_SPINNER);
  Hide();
}

// Shared by OnPaint and OnTimer, so the area invalidated matches the area drawn. In a 1000x700
// window a 23x23 frame lands at (488, 298) and ends at y 321, above the text box that starts at
// 334.
GdkRectangle CMenbanDlg::SpinnerRect() const {
  const int width = m_pCurrentFrame ? platform::PictureWidth(m_pCurrentFrame) : kFrameSize;
  const int height = m_pCurrentFrame ? platform::PictureHeight(m_pCurrentFrame) : kFrameSize;
  return {(ClientWidth() - width) / 2, (ClientHeight() - height) / 2 - kSpinnerRise, width, height};
}

void CMenbanDlg::OnPaint(cairo_t* cr) {
  const int width = ClientWidth();
  const int height = ClientHeight();
  CMyMemDC dc(cr, {0, 0, width, height});
  cairo_t* mem = dc.cr();

  // An opaque base, so the surface is fully painted even without the veil picture.
  cairo_set_source_rgb(mem, 1, 1, 1);
  cairo_paint(mem);
  if (m_pVeil) {
    cairo_set_source_surface(mem, m_pVeil.get(), 0, 0);
    // Set after the source, because each new source surface brings a fresh pattern that does not
    // repeat.
    cairo_pattern_set_extend(cairo_get_source(mem), CAIRO_EXTEND_REPEAT);
    cairo_paint(mem);
  }

  if (m_pCurrentFrame != nullptr) {
    const GdkRectangle spinner = SpinnerRect();
    platform::SetSourcePicture(mem, m_pCurrentFrame, spinner.x, spinner.y);
    cairo_rectangle(mem, spinner.x, spinner.y, spinner.width, spinner.height);
    cairo_fill(mem);
  }

  const cairo_rectangle_int_t textBox{(width - kTextBoxWidth) / 2, (height - kTextBoxHeight) / 2, kTextBoxWidth,
                                      kTextBoxHeight};
  DrawSkinText(mem, platform::LoadResourceString(string_id::kCacheCleaningText), kTextFont, textBox, kTextColour);
}

void CMenbanDlg::OnTimer(unsigned id) {
  if (id != IDT_SPINNER) return;
  // The counter is one-based and reaches 5 after the last frame; the next tick wraps it to 1 here,
  // before it is used as an index.
  if (m_nFrameCounter < 1 || m_nFrameCounter > 4) m_nFrameCounter = 1;
  m_pCurrentFrame = m_pFrames[static_cast<std::size_t>(m_nFrameCounter - 1)].get();
  InvalidateRect(SpinnerRect());
  ++m_nFrameCounter;
}
