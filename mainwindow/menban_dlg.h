#pragma once
// The busy overlay: a borderless, darkened window that the main window lays over itself while the
// browser cache is being cleaned. It shows a four-frame spinner and the text "缓存清理中，请稍后……"
// and swallows every click and key meant for the window beneath. It never places, shows or hides
// itself: its owner does, and drives the spinner with the timer IDT_SPINNER.
//
//   m_pMenban = std::make_unique<CMenbanDlg>(this);
//   m_pMenban->Create();                       // hidden
//   m_pMenban->ShowOver(GetWindowRect());      // cleaning starts
//   m_pMenban->HideOverlay();                  // ID_CACHE_CLEANED

#include <array>

#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"

inline constexpr unsigned IDT_SPINNER = 5000;
inline constexpr unsigned kSpinnerPeriodMs = 200;

class CMenbanDlg : public platform::Dialog {
 public:
  explicit CMenbanDlg(platform::Dialog* owner);

  // Covers exactly `area` (screen coordinates), starts the spinner and shows the overlay.
  void ShowOver(const GdkRectangle& area);
  // Stops the spinner and hides the overlay.
  void HideOverlay();

 protected:
  bool OnInitDialog() override;
  void OnPaint(cairo_t* cr) override;
  void OnTimer(unsigned id) override;
  // Enter, Escape and the window manager's close never end the overlay.
  void OnOK() override {}
  void OnCancel() override {}

 private:
  GdkRectangle SpinnerRect() const;

  platform::SurfacePtr m_pVeil;
  std::array<platform::SurfacePtr, 4> m_pFrames;
  cairo_surface_t* m_pCurrentFrame = nullptr;  // one of m_pFrames
  int m_nFrameCounter = 1;
};
