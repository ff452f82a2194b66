/*
 * Keeps the mode flags and returns each transition as a Change. Transitions that move the window
 * end in Zoom or Unzoom, which set zoomed_; maximizedMode_ is separate, so fullscreen entered from
 * normal size is zoomed without being in the maximised mode.
 */
#include "mainwindow/window_modes.h"

#include <utility>

WindowModes::Change WindowModes::Zoom(Place place, Repaint repaint) {
  // Read before zoomed_ is set: going from maximised to fullscreen gives false, so the work-area
  // placement does not replace the remembered normal one.
  const Change change{!zoomed_, place, repaint};
  zoomed_ = true;
  return change;
}

WindowModes::Change WindowModes::Unzoom() {
  maximizedMode_ = false;
  zoomed_ = false;
  return {false, Place::Normal, Repaint::NormalTitleStrip};
}

WindowModes::Change WindowModes::MaximizeToWorkArea() {
  minimizedByButton_ = 0;
  maximizedMode_ = true;
  return Zoom(Place::WorkArea, Repaint::TitleStrip);
}

WindowModes::Change WindowModes::RestoreNormal() {
  minimizedByButton_ = 0;
  return Unzoom();
}

WindowModes::Change WindowModes::EnterFullScreen(bool fromButton) {
  fullScreen_ = true;
  if (fromButton) minimizedByButton_ = 0;
  return Zoom(Place::WholeScreen, Repaint::WholeWindow);
}

WindowModes::Change WindowModes::LeaveFullScreen(bool fromCancel) {
  if (!fullScreen_) return {};
  fullScreen_ = false;
  // The page's fullscreen, however it is left, goes back to the normal size it came from.
  if (std::exchange(pageFullScreen_, false) && !maximizedBeforePage_) return Unzoom();
  maximizedMode_ = true;
  return Zoom(Place::WorkArea, fromCancel ? Repaint::TitleStrip : Repaint::Nothing);
}

WindowModes::Change WindowModes::EnterPageFullScreen() {
  if (fullScreen_) return {};
  pageFullScreen_ = true;
  // Must be taken before EnterFullScreen, which sets zoomed_.
  maximizedBeforePage_ = zoomed_;
  return EnterFullScreen(false);
}

WindowModes::Change WindowModes::LeavePageFullScreen() {
  // The flag is already cleared when the player left fullscreen first, so nothing changes then.
  if (!pageFullScreen_) return {};
  return LeaveFullScreen(false);
}

WindowModes::Change WindowModes::DoubleClickStrip() {
  if (zoomed_) return Unzoom();
  maximizedMode_ = true;
  return Zoom(Place::WorkArea, Repaint::TitleStrip);
}

WindowModes::BossKeyStep WindowModes::BossKey(bool shown) const {
  if (minimizedByButton_ != 0) return BossKeyStep::BringBack;
  return shown ? BossKeyStep::Hide : BossKeyStep::Show;
}
