/*
 * Turns pointer positions into window origins, measured from the press and not from the previous
 * motion, so skipped motions lose nothing.
 */
#include "platform/window/caption_drag.h"

#include <cstdlib>

namespace platform {

void CaptionDrag::Press(GdkPoint pointer, GdkPoint windowOrigin, int threshold) {
  pressed_ = true;
  following_ = false;
  pressedAt_ = pointer;
  originAtPress_ = windowOrigin;
  threshold_ = threshold;
}

std::optional<GdkPoint> CaptionDrag::Follow(GdkPoint pointer) {
  if (!pressed_) return std::nullopt;
  const int dx = pointer.x - pressedAt_.x;
  const int dy = pointer.y - pressedAt_.y;
  // With a threshold of 8, an offset of (8, 8) gives nothing and (9, 0) moves the window by the
  // full 9.
  if (!following_ && std::abs(dx) <= threshold_ && std::abs(dy) <= threshold_) return std::nullopt;
  following_ = true;
  return GdkPoint{originAtPress_.x + dx, originAtPress_.y + dy};
}

}  // namespace platform
