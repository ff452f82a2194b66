#pragma once
// A window moved by a caption it draws itself. After a left press on the caption the window
// follows the pointer, but only once the pointer has gone past the drag threshold, so a click or a
// double-click never moves it. Screen coordinates throughout; the window applies what Follow says.
//
//   drag.Press(pointer, windowOrigin, 8);         // the press on the caption
//   if (auto to = drag.Follow(pointer)) Move(*to);  // each motion with the button held
//   drag.Cancel();                                 // the button went up, or the window changed mode

#include <gdk/gdk.h>
#include <optional>

namespace platform {

class CaptionDrag {
 public:
  // `threshold`: how far the pointer may stray from the press, in both directions, before the
  // window follows it.
  void Press(GdkPoint pointer, GdkPoint windowOrigin, int threshold);
  void Cancel() { pressed_ = following_ = false; }
  // Where the window's origin goes for the pointer now; nothing when no press is under way or the
  // pointer has not yet left the threshold's square around the press.
  std::optional<GdkPoint> Follow(GdkPoint pointer);

 private:
  bool pressed_ = false;
  bool following_ = false;  // past the threshold once: from then on every motion moves the window
  GdkPoint pressedAt_{0, 0};
  GdkPoint originAtPress_{0, 0};
  int threshold_ = 0;
};

}  // namespace platform
