/*
 * Tests over Xlib whether a window carries the embedding mark, and wraps the GtkSocket that takes
 * such a window in. The wrapper keeps no handle of the embedded window: plug() asks GTK each time,
 * and Embed relies on that answer to refuse a second window. Embed does not run the mark test
 * itself.
 */
#include "platform/window/embedding.h"

#include <gdk/gdkx.h>
#include <gtk/gtkx.h>

namespace platform {

bool IsEmbeddablePlug(WindowHandle window) {
  GdkDisplay* gdkDisplay = gdk_display_get_default();
  if (window == 0 || gdkDisplay == nullptr || !GDK_IS_X11_DISPLAY(gdkDisplay)) return false;
  Display* display = GDK_DISPLAY_XDISPLAY(gdkDisplay);
  const Atom xembedInfo = gdk_x11_get_xatom_by_name_for_display(gdkDisplay, "_XEMBED_INFO");
  // The window may be gone already, or never have been one.
  gdk_x11_display_error_trap_push(gdkDisplay);
  XWindowAttributes attributes{};
  // A zero status means the window could not be read; the property request is then skipped and
  // info stays null.
  const bool drawn = XGetWindowAttributes(display, window, &attributes) != 0 && attributes.c_class == InputOutput;
  Atom type = None;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* info = nullptr;
  // The property holds two CARD32: the protocol's version and its flags.
  const bool marked = drawn &&
                      XGetWindowProperty(display, window, xembedInfo, 0, 2, False, xembedInfo, &type, &format,
                                         &items, &after, &info) == Success &&
                      type == xembedInfo && format == 32 && items == 2;
  // Tested apart from marked, because a property of the wrong format or length can still have
  // returned data.
  if (info != nullptr) XFree(info);
  // The pop stands first in the condition so that it runs on every path and stays paired with the
  // push. An X error in either request makes the answer false.
  return gdk_x11_display_error_trap_pop(gdkDisplay) == 0 && marked;
}

EmbeddingSocket::EmbeddingSocket(std::function<void()> plugGone)
    : plugGone_(std::move(plugGone)), socket_(GTK_WIDGET(g_object_ref_sink(gtk_socket_new()))) {
  g_signal_connect(socket_, "plug-removed", G_CALLBACK(PlugRemoved), this);
}

EmbeddingSocket::~EmbeddingSocket() {
  // A container may still hold the widget after the unref below, so no handler may keep pointing
  // at this object.
  g_signal_handlers_disconnect_by_data(socket_, this);
  g_object_unref(socket_);
}

bool EmbeddingSocket::Embed(WindowHandle plug) {
  if (this->plug() != 0) return false;
  gtk_socket_add_id(GTK_SOCKET(socket_), static_cast<Window>(plug));
  return true;
}

WindowHandle EmbeddingSocket::plug() const {
  GdkWindow* inside = gtk_socket_get_plug_window(GTK_SOCKET(socket_));
  return inside == nullptr ? 0 : GDK_WINDOW_XID(inside);
}

void EmbeddingSocket::Focus() { gtk_widget_grab_focus(socket_); }

bool EmbeddingSocket::HasFocus() const { return gtk_widget_has_focus(socket_); }

gboolean EmbeddingSocket::PlugRemoved(GtkWidget*, EmbeddingSocket* self) {
  if (self->plugGone_) self->plugGone_();
  return TRUE;  // the socket stays for the next plug
}

}  // namespace platform
