#pragma once
// The push button of every skinned window. It shows one of three pictures (normal, hover, pressed),
// each a PNG resource drawn over a snapshot of the parent window's pixels under the button, so the
// PNG's transparent parts show the parent's skin; labels are part of the pictures. It shows a hand
// cursor and, when the mouse enters, its tooltip. A click arrives at the parent as
// OnCommand(control id); a double click is two clicks.
//
//   m_btnOK.Create(*this, 1);
//   m_btnOK.MoveWindow(45, 64, 82, 34);
//   m_btnOK.SetImages(314, 313, 313);
//   m_btnOK.SetToolTip("刷新", true);
//
// The pictures are built once, at the first painting after SetImages, and kept for the button's
// life (a later SetImages or a change of the parent does not rebuild them).

#include <cstdint>
#include <gtk/gtk.h>
#include <memory>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/tooltip.h"
#include "skin/gdiplus_bitmap.h"

class CTouchButton {
 public:
  CTouchButton() = default;
  ~CTouchButton();
  CTouchButton(const CTouchButton&) = delete;
  CTouchButton& operator=(const CTouchButton&) = delete;

  // Makes the button a child of `parent` (call once the parent window exists, in its
  // OnInitDialog); it is visible and has no size until MoveWindow.
  void Create(platform::Dialog& parent, int controlId);
  // Place and size in the parent's client coordinates.
  void MoveWindow(int x, int y, int width, int height);
  void ShowWindow(bool show);

  // Loads the three pictures (hover first); true when the hover picture loaded. A picture that
  // does not load leaves its state showing the bare snapshot of the parent.
  bool SetImages(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId);
  // An empty text does nothing; otherwise the text shows each time the mouse enters.
  void SetToolTip(const std::string& text, bool activate);

  GtkWidget* widget() const { return m_hWnd; }

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, CTouchButton* self);
  static gboolean Enter(GtkWidget* widget, GdkEventCrossing* crossing, CTouchButton* self);
  static gboolean Leave(GtkWidget* widget, GdkEventCrossing* crossing, CTouchButton* self);
  static gboolean Press(GtkWidget* widget, GdkEventButton* press, CTouchButton* self);
  static gboolean Release(GtkWidget* widget, GdkEventButton* release, CTouchButton* self);
  static void Realized(GtkWidget* widget, CTouchButton* self);
  void PreparePictures(cairo_t* cr);
  void ReleaseWidget();

  platform::Dialog* m_pParent = nullptr;
  int m_nControlId = 0;
  GtkWidget* m_hWnd = nullptr;  // a drawing area, referenced for the button's life

  bool m_bPrepared = false;
  bool m_bHover = false;
  bool m_bHeld = false;  // the left button went down on the button and is not yet up
  std::unique_ptr<CGdiPlusBitmapResource> m_pImgHover;
  std::unique_ptr<CGdiPlusBitmapResource> m_pImgNormal;
  std::unique_ptr<CGdiPlusBitmapResource> m_pImgDown;
  std::string m_strToolTip;
  std::unique_ptr<platform::Tooltip> m_pToolTip;
  platform::SurfacePtr m_dcBack;
  platform::SurfacePtr m_dcNormal;
  platform::SurfacePtr m_dcDown;
  platform::SurfacePtr m_dcHover;
  cairo_surface_t* m_pdcCurrent = nullptr;  // the picture shown last: one of the three above
};
