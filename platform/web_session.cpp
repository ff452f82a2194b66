/*
 * Builds one WebKit context on first use, with its data, cache and cookie file in per-user
 * folders, and returns that same context on every later call.
 */
#include "platform/web_session.h"

#include <webkit2/webkit2.h>

#include "platform/xdg_folders.h"

namespace platform {

std::string WebDataFolder() { return UserDataFolder() + "/nurvo/webkit"; }
std::string WebCacheFolder() { return UserCacheFolder() + "/nurvo/webkit"; }

WebKitWebContext* SharedWebContext() {
  // The context is never released here and callers get no reference of their own, so they must not
  // unref it.
  static WebKitWebContext* context = [] {
    const std::string data = WebDataFolder();
    const std::string cache = WebCacheFolder();
    WebKitWebsiteDataManager* manager = webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr);
    WebKitCookieManager* cookies = webkit_website_data_manager_get_cookie_manager(manager);
    const std::string cookieFile = data + "/cookies.sqlite";
    // Without this call WebKit keeps cookies in memory only.
    webkit_cookie_manager_set_persistent_storage(cookies, cookieFile.c_str(),
                                                 WEBKIT_COOKIE_PERSISTENT_STORAGE_SQLITE);
    WebKitWebContext* made = webkit_web_context_new_with_website_data_manager(manager);
    // The context holds its own reference to the manager.
    g_object_unref(manager);
    return made;
  }();
  return context;
}

}  // namespace platform
