#include "mainwindow/window_modes.h"

WindowModes::Change WindowModes::Zoom(Place place, Repaint repaint) {
  const Change change{!m_bZoomed, place, repaint};
  m_bZoomed = true;
  return change;
}

WindowModes::Change WindowModes::Unzoom() {
  m_bMaximizedMode = false;
  m_bZoomed = false;
  return {false, Place::Normal, Repaint::NormalTitleStrip};
}

WindowModes::Change WindowModes::MaximizeToWorkArea() {
  m_nMinimizedByButton = 0;
  m_bMaximizedMode = true;
  return Zoom(Place::WorkArea, Repaint::TitleStrip);
}

WindowModes::Change WindowModes::RestoreNormal() {
  m_nMinimizedByButton = 0;
  return Unzoom();
}

WindowModes::Change WindowModes::EnterFullScreen(bool fromButton) {
  m_bFullScreen = true;
  if (fromButton) m_nMinimizedByButton = 0;
  return Zoom(Place::WholeScreen, Repaint::WholeWindow);
}

WindowModes::Change WindowModes::LeaveFullScreen(bool fromCancel) {
  if (!m_bFullScreen) return {};
  m_bFullScreen = false;
  m_bMaximizedMode = true;
  return Zoom(Place::WorkArea, fromCancel ? Repaint::TitleStrip : Repaint::Nothing);
}

WindowModes::Change WindowModes::DoubleClickStrip() {
  if (m_bZoomed) return Unzoom();
  m_bMaximizedMode = true;
  return Zoom(Place::WorkArea, Repaint::TitleStrip);
}

WindowModes::BossKeyStep WindowModes::BossKey(bool shown) const {
  if (m_nMinimizedByButton != 0) return BossKeyStep::BringBack;
  return shown ? BossKeyStep::Hide : BossKeyStep::Show;
}
