#pragma once
// Shaped windows: the parts of a picture that a window keeps, and the X shapes that cut a window
// to them (what lies outside is neither shown nor clicked).
//
// Regions are in device pixels, the X server's own: a picture of a window at scale 2 has two
// device pixels per logical one, and its region counts them all.

#include <cairo.h>
#include <cstdint>
#include <gdk/gdk.h>

namespace platform {

// Where the picture (a 32-bit image) is at least half opaque. The caller destroys the region.
cairo_region_t* OpaqueRegion(cairo_surface_t* picture);

// Works that region out now and keeps it with the picture, for OpaqueRegion to give at once: a
// picture decoded ahead on another thread comes with the shape of the window it will make.
void KeepOpaqueRegion(cairo_surface_t* picture);

// Where the picture (a 32-bit image) is anything but the opaque colour `rgb` (0xRRGGBB). The
// caller destroys the region.
cairo_region_t* RegionWithoutColour(cairo_surface_t* picture, std::uint32_t rgb);

// Cuts a top-level window to `shown` (nullptr: the whole window shows) and lets clicks reach it
// only within `clickable`, both in the window's device pixels.
void SetWindowShape(GdkWindow* window, const cairo_region_t* shown, const cairo_region_t* clickable);

}  // namespace platform
