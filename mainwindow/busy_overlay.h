#pragma once
// The busy overlay: a borderless, darkened window that the main window lays over itself while the
// browser cache is being cleaned. It shows a four-frame spinner and the text "缓存清理中，请稍后……"
// and swallows every click and key meant for the window beneath. It never places, shows or hides
// itself: its owner does; while shown, its spinner turns every 200 ms.
//
//   overlay_ = std::make_unique<BusyOverlay>(this);
//   overlay_->Create();                   // hidden
//   overlay_->ShowOver(Placement());      // cleaning starts
//   overlay_->HideOverlay();              // cleaning over

#include <array>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "platform/window/timer.h"

class BusyOverlay : public platform::Dialog {
 public:
  explicit BusyOverlay(platform::Dialog* owner);

  // Covers exactly `area` (screen coordinates), starts the spinner and shows the overlay.
  void ShowOver(const GdkRectangle& area);
  // Stops the spinner and hides the overlay.
  void HideOverlay();

 protected:
  void OnCreate() override;
  void OnPaint(cairo_t* cr) override;
  // Shows the spinner's next frame; the spinner's timer runs it.
  void TurnSpinner();

  platform::Timer spinnerTimer_{[this] { TurnSpinner(); }};

 private:
  GdkRectangle SpinnerRect() const;

  platform::SurfacePtr veil_;
  std::array<platform::SurfacePtr, 4> frames_;
  cairo_surface_t* currentFrame_ = nullptr;  // one of frames_
  int frameCounter_ = 1;
};
