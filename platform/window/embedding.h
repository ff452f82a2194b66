#pragma once
// A window of another process shown inside one of ours (XEmbed). The embedded window is a window
// whose style is `plug` (WindowStyle::plug): it shows nowhere until a socket of another process
// takes it in by its handle. The socket is a child widget of the embedding window; the embedded
// window takes the socket's place and size, and keyboard focus passes between the two.
//
//   platform::EmbeddingSocket socket_{[this] { OnGameHostGone(); }};
//   PlaceChild(socket_.widget(), {0, 30, width, height - 30});
//   socket_.Embed(gameWindow);  // the handle the other process announced

#include <functional>
#include <gtk/gtk.h>

#include "platform/window/window_message.h"

namespace platform {

// Whether `window` is a window made to be embedded, as the embedding protocol marks one: a window
// that draws (not input-only), with the protocol's information property (_XEMBED_INFO). A process's
// other windows, such as the one that takes the answers to its messages, are not. User-interface
// thread.
bool IsEmbeddablePlug(WindowHandle window);

class EmbeddingSocket {
 public:
  // `plugGone` runs when the embedded window leaves the socket (its process has ended or destroyed
  // it); the socket stays, ready for the next one.
  explicit EmbeddingSocket(std::function<void()> plugGone);
  // The socket widget stays the socket's until here, also after its window is gone.
  ~EmbeddingSocket();
  EmbeddingSocket(const EmbeddingSocket&) = delete;
  EmbeddingSocket& operator=(const EmbeddingSocket&) = delete;

  GtkWidget* widget() const { return socket_; }
  // Takes in the window `plug` of another process; false, and nothing changes, when a window is
  // inside already.
  bool Embed(WindowHandle plug);
  // The window inside, 0 when there is none.
  WindowHandle plug() const;
  // The socket (and so the embedded window) takes the keyboard focus.
  void Focus();
  bool HasFocus() const;

 private:
  static gboolean PlugRemoved(GtkWidget* socket, EmbeddingSocket* self);

  std::function<void()> plugGone_;
  GtkWidget* socket_;
};

}  // namespace platform
