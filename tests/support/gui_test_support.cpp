/*
 * Gives window tests a display, ways to wait, screen pixels and simulated input. StartGui comes
 * first, since the grabs and the GTK calls need its display. Waiting in PumpUntil and PumpFor runs
 * this process's main loop, while Xdotool and FindWindowByName block without running it. Pixels
 * come either through GDK into a cairo image (GrabScreen, PixelOf) or directly from the X server
 * (DevicePixels).
 */
#include "tests/support/gui_test_support.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <memory>
#include <thread>
#include <webkit2/webkit2.h>

#include "platform/main_loop_wait.h"
#include "tests/support/child_process.h"
#include "tests/support/xvfb_display.h"

namespace gui_test {

void StartGui(int width, int height) {
  static std::unique_ptr<testing_support::XvfbDisplay> display;
  // The display lives until the process ends, so later calls return here, whatever size they ask
  // for.
  if (display) return;
  display = std::make_unique<testing_support::XvfbDisplay>(width, height);
  // Has to come before gtk_init_check, which opens the display; otherwise GDK could choose another
  // backend, such as Wayland.
  gdk_set_allowed_backends("x11");
  ASSERT_TRUE(gtk_init_check(nullptr, nullptr)) << "GTK does not start on " << display->name();
}

bool PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  // A steady tick, so that conditions outside this process (files, other programs, the screen)
  // are looked at again even when no event arrives.
  const guint tick = g_timeout_add(20, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr);
  const bool happened = platform::RunMainContextUntil(done, timeoutMs);
  g_source_remove(tick);
  return happened;
}

bool RunScriptUntilAnswered(WebKitWebView* view, const std::string& script, int timeoutMs) {
  bool answered = false;
  // The callback only notes that an answer came and does not look at the result, so a script that
  // throws counts as answered too.
  webkit_web_view_evaluate_javascript(
      view, script.c_str(), -1, nullptr, nullptr, nullptr,
      [](GObject*, GAsyncResult*, gpointer flag) { *static_cast<bool*>(flag) = true; }, &answered);
  return platform::RunMainContextUntil([&] { return answered; }, timeoutMs);
}

// The condition is never true, so the loop runs for the full time.
void PumpFor(int ms) { platform::RunMainContextUntil([] { return false; }, ms); }

Rgb Mix(const Rgb& over, double alpha, const Rgb& under) {
  // Rounds to the nearest value: 255 over 0 at alpha 0.5 is 127.5 and gives 128.
  const auto mix = [&](int a, int b) { return static_cast<int>(std::lround(a * alpha + b * (1 - alpha))); };
  return {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b)};
}

// Each channel is held to the tolerance by itself: with 2, a difference of 2 in all three is near,
// a difference of 3 in one is not.
bool Near(const Rgb& a, const Rgb& b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

platform::SurfacePtr GrabScreen(const GdkRectangle& area) {
  platform::SurfacePtr image = platform::NewImageSurface(area.width, area.height);
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(gdk_get_default_root_window(), area.x, area.y, area.width,
                                                 area.height);
  if (pixels == nullptr) return image;
  cairo_t* cr = cairo_create(image.get());
  gdk_cairo_set_source_pixbuf(cr, pixels, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  g_object_unref(pixels);
  return image;
}

Rgb PixelOf(cairo_surface_t* image, int x, int y) {
  // Finishes pending cairo drawing before the memory is read directly. Rows are found by the
  // stride in bytes, which may be more than the width needs, and x then counts 32-bit pixels. A
  // pixel 0x00FF8040 gives red 255, green 128, blue 64. x and y must lie inside the image, as they
  // are not checked.
  cairo_surface_flush(image);
  const unsigned char* row = cairo_image_surface_get_data(image) + y * cairo_image_surface_get_stride(image);
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

DevicePixels::DevicePixels(const GdkRectangle& area) : area_(area) {
  Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
  // Waits until the X server has handled what this connection sent so far, so the image shows it.
  XSync(display, False);
  image_ = XGetImage(display, DefaultRootWindow(display), area.x, area.y, static_cast<unsigned>(area.width),
                     static_cast<unsigned>(area.height), AllPlanes, ZPixmap);
}

DevicePixels::~DevicePixels() {
  if (image_ != nullptr) XDestroyImage(image_);
}

Rgb DevicePixels::At(int x, int y) const {
  if (image_ == nullptr) return {};
  // Callers give screen coordinates and the image starts at the area's corner: with the area at x
  // 100, screen x 130 is column 30.
  const unsigned long pixel = XGetPixel(image_, x - area_.x, y - area_.y);
  return {static_cast<int>((pixel >> 16) & 0xFF), static_cast<int>((pixel >> 8) & 0xFF),
          static_cast<int>(pixel & 0xFF)};
}

// `part` is in screen coordinates too, and its far edges are left out: x 10 with width 3 looks at
// 10, 11 and 12.
int DevicePixels::Count(const GdkRectangle& part, const std::function<bool(const Rgb&)>& is) const {
  int count = 0;
  for (int y = part.y; y < part.y + part.height; ++y) {
    for (int x = part.x; x < part.x + part.width; ++x) count += is(At(x, y)) ? 1 : 0;
  }
  return count;
}

std::string SaveScreenshot(cairo_surface_t* image, const std::string& name, int scale) {
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  platform::SurfacePtr enlarged = platform::NewImageSurface(width * scale, height * scale);
  cairo_t* cr = cairo_create(enlarged.get());
  cairo_scale(cr, scale, scale);
  cairo_set_source_surface(cr, image, 0, 0);
  // Turns each pixel into a solid block of scale by scale instead of blurring it. The filter
  // belongs to the source pattern, so it is set after the source.
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
  cairo_paint(cr);
  cairo_destroy(cr);
  const std::string path = testing_support::ScreenshotFolder() + "/" + name + ".png";
  cairo_surface_write_to_png(enlarged.get(), path.c_str());
  return path;
}

std::string Xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{"xdotool"};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  testing_support::ChildProcess xdotool("xdotool", argv);
  // A timeout has no status and also differs from 0, so it gives "" like a failure does.
  if (xdotool.WaitForExit(30000) != 0) return {};
  return xdotool.Stdout();
}

void ClickAt(GdkPoint point, int button) {
  Xdotool({"mousemove", std::to_string(point.x), std::to_string(point.y), "click", std::to_string(button)});
}

unsigned long FindWindowByName(const std::string& pattern, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    const std::string found = Xdotool({"search", "--onlyvisible", "--name", pattern});
    // xdotool prints one window number per line, and stoul stops at the first line break, so the
    // first match is taken.
    if (!found.empty()) return std::stoul(found);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return 0;
}

GdkPoint WindowPosition(unsigned long window) {
  const std::string shell = Xdotool({"getwindowgeometry", "--shell", std::to_string(window)});
  // The output has lines such as X=12, from which the number after the equals sign is read. A
  // missing key gives -1, so a failed xdotool call yields {-1, -1}.
  const auto value = [&](const std::string& key) {
    const std::size_t at = shell.find(key + "=");
    return at == std::string::npos ? -1 : std::atoi(shell.c_str() + at + key.size() + 1);
  };
  return {value("X"), value("Y")};
}

}  // namespace gui_test
