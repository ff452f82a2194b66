#pragma once
// The program's own notice page (platform/engine/web_view_recovery.h) as a player sees it on the screen:
// a line of light text over the gold 重试 button, on the skin's dark ground.

#include <gdk/gdk.h>
#include <optional>

namespace notice_page {

struct OnScreen {
  GdkPoint retry{0, 0};  // the middle of the 重试 button
  int retryWidth = 0;
  int textWidth = 0;  // the message's line (its widest, when it wraps), 0 when none shows
};

// The notice inside `area` of the screen, when its 重试 button shows there.
std::optional<OnScreen> Find(const GdkRectangle& area);

}  // namespace notice_page
