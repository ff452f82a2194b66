#include "platform/window/embedding.h"

#include <gdk/gdkx.h>
#include <gtk/gtkx.h>

namespace platform {

EmbeddingSocket::EmbeddingSocket(std::function<void()> plugGone)
    : plugGone_(std::move(plugGone)), socket_(GTK_WIDGET(g_object_ref_sink(gtk_socket_new()))) {
  g_signal_connect(socket_, "plug-removed", G_CALLBACK(PlugRemoved), this);
}

EmbeddingSocket::~EmbeddingSocket() {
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
