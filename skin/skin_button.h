#pragma once
// The push button of every skinned window. It shows one of three pictures (normal, hover, pressed),
// each a PNG resource drawn over a snapshot of the parent window's pixels under the button, so the
// PNG's transparent parts show the parent's skin; labels are part of the pictures. It shows a hand
// cursor and, when the mouse enters, its tooltip. A click (press and release on the button) runs
// the button's click handler; a double click is two clicks.
//
//   ok_.Create(*this, [this] { EndModal(kConfirmed); });
//   ok_.SetPlacement({45, 64, 82, 34});
//   ok_.SetPictures(314, 313, 313);
//   ok_.SetTooltip("刷新");
//
// The pictures are built once, at the first painting after SetPictures, and kept for the button's
// life (a later SetPictures or a change of the parent does not rebuild them).

#include <cstdint>
#include <functional>
#include <gtk/gtk.h>
#include <memory>
#include <string>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/tooltip.h"
#include "skin/skin_picture.h"

class SkinButton {
 public:
  SkinButton() = default;
  ~SkinButton();
  SkinButton(const SkinButton&) = delete;
  SkinButton& operator=(const SkinButton&) = delete;

  // Makes the button a child of `parent` (call once the parent window exists, in its OnCreate);
  // it is visible and has no size until SetPlacement. `clicked` runs on every click.
  void Create(platform::Dialog& parent, std::function<void()> clicked);
  // Place and size in the parent's client coordinates.
  void SetPlacement(const GdkRectangle& place);
  void SetVisible(bool visible);

  // Loads the three pictures. A picture that does not load leaves its state showing the bare
  // snapshot of the parent.
  void SetPictures(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId);
  // An empty text does nothing; otherwise the text shows each time the mouse enters.
  void SetTooltip(const std::string& text);

  GtkWidget* widget() const { return widget_; }

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, SkinButton* self);
  static gboolean Enter(GtkWidget* widget, GdkEventCrossing* crossing, SkinButton* self);
  static gboolean Leave(GtkWidget* widget, GdkEventCrossing* crossing, SkinButton* self);
  static gboolean Press(GtkWidget* widget, GdkEventButton* press, SkinButton* self);
  static gboolean Release(GtkWidget* widget, GdkEventButton* release, SkinButton* self);
  static void Realized(GtkWidget* widget, SkinButton* self);
  void PreparePictures(cairo_t* cr);
  void ReleaseWidget();

  platform::Dialog* parent_ = nullptr;
  std::function<void()> clicked_;
  GtkWidget* widget_ = nullptr;  // a drawing area, referenced for the button's life

  bool prepared_ = false;
  bool hover_ = false;
  bool held_ = false;  // the left button went down on the button and is not yet up
  std::unique_ptr<SkinPicture> hoverPicture_;
  std::unique_ptr<SkinPicture> normalPicture_;
  std::unique_ptr<SkinPicture> pressedPicture_;
  std::string tooltipText_;
  std::unique_ptr<platform::Tooltip> tooltip_;
  platform::SurfacePtr background_;  // what the parent paints under the button
  platform::SurfacePtr normalShown_;
  platform::SurfacePtr pressedShown_;
  platform::SurfacePtr hoverShown_;
};
