/*
 * Blocks the calling thread by iterating GLib's default main context until a condition holds or a
 * one-shot timer sets a flag.
 */
#include "platform/main_loop_wait.h"

#include <glib.h>

namespace platform {

bool RunMainContextUntil(const std::function<bool()>& done, int timeoutMs) {
  bool timedOut = false;
  const guint timer = g_timeout_add(static_cast<guint>(timeoutMs), [](gpointer flag) -> gboolean {
    *static_cast<bool*>(flag) = true;
    return G_SOURCE_REMOVE;
  }, &timedOut);
  while (!done() && !timedOut) g_main_context_iteration(nullptr, TRUE);
  // A fired timer has already removed itself.
  if (!timedOut) g_source_remove(timer);
  return done();
}

}  // namespace platform
