#pragma once
// The one persistent web session that the login and game browsers of every process share:
// cookies and website data below $XDG_DATA_HOME/nurvo/webkit, the disk cache below
// $XDG_CACHE_HOME/nurvo/webkit. Cookies on disk are what carries a login from the launcher to
// the game host.

#include <string>

typedef struct _WebKitWebContext WebKitWebContext;

namespace platform {

std::string WebDataFolder();   // cookies and website data
std::string WebCacheFolder();  // the browser's disk cache

// The shared context, made on first use on the user-interface thread.
WebKitWebContext* SharedWebContext();

}  // namespace platform
