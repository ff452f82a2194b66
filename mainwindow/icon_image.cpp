/*
 * Decodes an embedded icon in one pass through a GdkPixbufLoader; missing or empty bytes, or a
 * failed write or close, give nullptr.
 */
#include "mainwindow/icon_image.h"

#include "platform/own_resources.h"
#include "platform/resource_bundle.h"

PixbufPtr LoadIconImage(std::uint32_t id) {
  const std::string* bytes = platform::FindOwnResource(platform::resource_type::kIcon, id);
  if (bytes == nullptr || bytes->empty()) return nullptr;
  GdkPixbufLoader* loader = gdk_pixbuf_loader_new();
  const bool written =
      gdk_pixbuf_loader_write(loader, reinterpret_cast<const guchar*>(bytes->data()), bytes->size(), nullptr);
  // Closed in any case, so the loader never complains about unfinished work.
  const bool closed = gdk_pixbuf_loader_close(loader, nullptr);
  GdkPixbuf* pixbuf = written && closed ? gdk_pixbuf_loader_get_pixbuf(loader) : nullptr;
  // The loader owns the picture it hands out, so the result takes its own reference before the
  // loader is released.
  PixbufPtr icon(pixbuf != nullptr ? GDK_PIXBUF(g_object_ref(pixbuf)) : nullptr);
  g_object_unref(loader);
  return icon;
}
