/*
 * Checks the scheme of an address and, for a web address, asks GIO to launch the default handler.
 */
#include "platform/default_browser.h"

#include <gio/gio.h>

#include "platform/window/x11_backend.h"

namespace platform {

bool OpenInDefaultBrowser(const std::string& address) {
  gchar* scheme = g_uri_parse_scheme(address.c_str());
  // The comparison ignores case, so HTTPS: passes as https: does; an address without a scheme
  // gives null and is refused.
  const bool web = scheme != nullptr && (g_ascii_strcasecmp(scheme, "http") == 0 ||
                                         g_ascii_strcasecmp(scheme, "https") == 0);
  g_free(scheme);
  if (!web) return false;
  GAppLaunchContext* context = NewDesktopLaunchContext();
  const bool started = g_app_info_launch_default_for_uri(address.c_str(), context, nullptr);
  g_object_unref(context);
  return started;
}

}  // namespace platform
