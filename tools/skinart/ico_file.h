// Writes a Windows icon file holding one 32-bit image, as the uninstall shortcut expects.
#pragma once

#include <cairo.h>

#include <string>

// `image` must be a square ARGB32 surface of at most 255 pixels.
bool writeIcoFile(cairo_surface_t* image, const std::string& path);
