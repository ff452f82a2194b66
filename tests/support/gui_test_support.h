#pragma once
// What the window tests share: one X server with GTK on it per test process, the main loop run
// until something happened, the screen's pixels, and xdotool as the user's hand.

#include <cstdint>
#include <functional>
#include <gdk/gdk.h>
#include <string>
#include <vector>

#include "platform/window/surface_ptr.h"

struct _XImage;
struct _WebKitWebView;

namespace gui_test {

// Starts Xvfb (of that size in device pixels) and GTK on it, once per process. GTK takes its window
// scale from GDK_SCALE as the process has it then.
void StartGui(int width = 1600, int height = 900);

// Runs the main loop until `done` answers true; false when it did not within `timeoutMs`.
bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 20000);
// Runs the main loop for a while (for checking that something does NOT happen).
void PumpFor(int ms);
// Runs `script` in the view's page and the main loop until its answer is back (the web process has
// run it); false when it did not come within `timeoutMs`.
bool RunScriptUntilAnswered(_WebKitWebView* view, const std::string& script, int timeoutMs);

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb&) const = default;
};
Rgb Mix(const Rgb& over, double alpha, const Rgb& under);
bool Near(const Rgb& a, const Rgb& b, int tolerance = 2);

// The screen's pixels of that area, as a 32-bit image.
platform::SurfacePtr GrabScreen(const GdkRectangle& area);
Rgb PixelOf(cairo_surface_t* image, int x, int y);
// The screen's device pixels of an area, straight from the X server, whatever scale GTK runs at.
class DevicePixels {
 public:
  explicit DevicePixels(const GdkRectangle& area);
  ~DevicePixels();
  DevicePixels(const DevicePixels&) = delete;
  DevicePixels& operator=(const DevicePixels&) = delete;

  // At a screen point inside the area.
  Rgb At(int x, int y) const;
  // How many pixels of `part` (inside the area) `is` picks.
  int Count(const GdkRectangle& part, const std::function<bool(const Rgb&)>& is) const;

 private:
  GdkRectangle area_;
  _XImage* image_;
};

// Saves an image into the screenshot folder, enlarged `scale` times; returns its path.
std::string SaveScreenshot(cairo_surface_t* image, const std::string& name, int scale = 1);

// Runs xdotool with these arguments and returns what it printed; "" when it failed.
std::string Xdotool(const std::vector<std::string>& arguments);
// Moves the pointer to a screen point and clicks `button` there.
void ClickAt(GdkPoint point, int button = 1);
// The first visible window whose name matches the regular expression, waited for (generously: a
// sanitizer build on a busy machine takes its time); 0 when none.
unsigned long FindWindowByName(const std::string& pattern, int timeoutMs = 60000);
// A window's position on the screen, through xdotool.
GdkPoint WindowPosition(unsigned long window);

}  // namespace gui_test
