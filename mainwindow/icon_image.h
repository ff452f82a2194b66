#pragma once
// The program's icon resources (PNG bytes under type "ICON") as GTK pictures.
//
//   if (PixbufPtr icon = LoadIconImage(180)) gtk_window_set_icon(window, icon.get());

#include <cstdint>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <memory>

struct PixbufRelease {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
using PixbufPtr = std::unique_ptr<GdkPixbuf, PixbufRelease>;

// Icon resource `id`, or nullptr when the build does not carry it or it does not decode.
PixbufPtr LoadIconImage(std::uint32_t id);
