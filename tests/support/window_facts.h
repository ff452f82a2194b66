#pragma once
// What the X server says of the windows of the test's screen, and the hints a desktop publishes.
// The tests run no window manager, so windows stay exactly where the program puts them.

#include <gdk/gdk.h>
#include <vector>

namespace gui_test {

// A window's place on the screen, asked of the X server; all zero for a window that is gone.
GdkRectangle WindowRect(unsigned long window);
bool SameRect(const GdkRectangle& a, const GdkRectangle& b);
// Whether the window is mapped and viewable.
bool IsShown(unsigned long window);
// The windows at the top of the screen (the root window's children), bottom first.
std::vector<unsigned long> TopWindows();
// What a window manager publishes for a desktop whose panels leave `area` free.
void PublishWorkArea(const GdkRectangle& area);

}  // namespace gui_test
