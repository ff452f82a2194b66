/*
 * Builds and paints a fixed-size question box from skin pictures. OnInitDialog sizes the window,
 * places the three buttons and loads the background; OnPaint draws the background and both texts
 * into an off-screen buffer, which reaches the window when it goes out of scope. SetTexts only
 * stores the strings, so it has to be called before the dialog is initialised for the window title
 * to follow it.
 */
#include "skin/custom_message_box.h"

#include "skin/mem_dc.h"
#include "skin/png_image.h"
#include "skin/skin_text.h"

namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 109;
constexpr int kCloseCross = 1001;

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

CCustomMessageBox::CCustomMessageBox(platform::Dialog* parent)
    : Dialog(parent, platform::WindowStyle{.dragByBackground = true}) {}

void CCustomMessageBox::SetTexts(const std::string& title, const std::string& message) {
  m_strTitle = title;
  m_strMessage = message;
}

bool CCustomMessageBox::OnInitDialog() {
  SetSize(kWidth, kHeight);
  // The title names the box's taskbar entry too.
  SetTitle(m_strTitle);
  const int width = ClientWidth();
  const int height = ClientHeight();

  m_btnClose.Create(*this, kCloseCross);
  m_btnClose.MoveWindow(width - 25, 10, 28, 26);
  m_btnClose.SetImages(kClosePng, kClosePng, kClosePng);
  m_btnOK.Create(*this, platform::kIdOk);
  // The lower buttons are placed from the bottom edge: with a client height of 109 they start at y
  // 64 and end at 98.
  m_btnOK.MoveWindow(45, height - 45, 82, 34);
  m_btnOK.SetImages(kOkNormalPng, kOkHoverPng, kOkHoverPng);
  m_btnCancel.Create(*this, platform::kIdCancel);
  m_btnCancel.MoveWindow(137, height - 45, 82, 34);
  m_btnCancel.SetImages(kCancelNormalPng, kCancelHoverPng, kCancelHoverPng);

  // A failed load leaves this null, and OnPaint then draws the texts alone.
  m_pBackImage = LoadPngImage(kBackgroundPng, ScaleFactor());
  CenterWindow();
  return true;
}

void CCustomMessageBox::OnPaint(cairo_t* cr) {
  CMyMemDC dc(cr, {0, 0, ClientWidth(), ClientHeight()});
  if (m_pBackImage) {
    // At its own size: the rows below the window are cut.
    platform::SetSourcePicture(dc.cr(), m_pBackImage.get(), 0, 0);
    cairo_rectangle(dc.cr(), 0, 0, platform::PictureWidth(m_pBackImage.get()),
                    platform::PictureHeight(m_pBackImage.get()));
    cairo_fill(dc.cr());
  }
  DrawSkinText(dc.cr(), m_strTitle, kTitleFont, kTitleBox, kTextColour);
  DrawSkinText(dc.cr(), m_strMessage, kMessageFont, kMessageBox, kTextColour);
}

void CCustomMessageBox::OnCommand(int id) {
  // The cross has an id of its own, so it is turned into a cancel here; every other id goes to the
  // base class.
  if (id == kCloseCross) {
    OnCancel();
    return;
  }
  Dialog::OnCommand(id);
}
