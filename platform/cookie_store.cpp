/*
 * Reads and sets cookies in the shared web context's store, turning WebKit's asynchronous calls
 * into blocking ones. Each public function allocates a PendingCall, passes it to WebKit as
 * callback data and runs the main context until the callback marks it finished or the time is up.
 * Waiter and callback each drop one reference, and the later of the two frees the call.
 */
#include "platform/cookie_store.h"

#include <webkit2/webkit2.h>

#include "platform/main_loop_wait.h"
#include "platform/web_session.h"

namespace platform {

namespace {

constexpr int kCookieStoreTimeoutMs = 10000;

WebKitCookieManager* CookieManager() {
  return webkit_website_data_manager_get_cookie_manager(
      webkit_web_context_get_website_data_manager(SharedWebContext()));
}

// The state of one asynchronous call; it outlives a timed-out wait through its reference count.
template <typename Result>
struct PendingCall {
  // One reference is the waiter's, the other the callback's. After a timeout the count goes from 2
  // to 1, so a late callback still writes into live memory and then frees it. The count is a plain
  // int, so both releases must run on one thread.
  int references = 2;
  bool finished = false;
  Result result{};
  void Release() {
    if (--references == 0) delete this;
  }
};

}  // namespace

std::string CookiesForAddress(const std::string& address) {
  auto* call = new PendingCall<std::string>;
  webkit_cookie_manager_get_cookies(
      CookieManager(), address.c_str(), nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* pending = static_cast<PendingCall<std::string>*>(data);
        GList* cookies =
            webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        for (GList* item = cookies; item != nullptr; item = item->next) {
          auto* cookie = static_cast<SoupCookie*>(item->data);
          if (!pending->result.empty()) pending->result += "; ";
          const char* name = soup_cookie_get_name(cookie);
          // A cookie without a name adds its value alone: a=1 followed by a nameless x gives "a=1;
          // x".
          if (name != nullptr && *name != '\0') pending->result.append(name).append("=");
          pending->result += soup_cookie_get_value(cookie);
        }
        g_list_free_full(cookies, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
        pending->finished = true;
        pending->Release();
      },
      call);
  const bool answered = RunMainContextUntil([call] { return call->finished; }, kCookieStoreTimeoutMs);
  // Copied before Release, which may delete the call. A timeout gives the same empty text as an
  // address without cookies.
  std::string cookies = answered ? call->result : std::string();
  call->Release();
  return cookies;
}

bool SetCookie(const std::string& address, std::string_view cookieText) {
  GUri* origin = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (origin == nullptr) return false;
  SoupCookie* cookie = soup_cookie_parse(std::string(cookieText).c_str(), origin);
  g_uri_unref(origin);
  if (cookie == nullptr) return false;

  auto* call = new PendingCall<bool>;
  webkit_cookie_manager_add_cookie(
      CookieManager(), cookie, nullptr,
      [](GObject* source, GAsyncResult* result, gpointer data) {
        auto* pending = static_cast<PendingCall<bool>*>(data);
        pending->result =
            webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
        pending->finished = true;
        pending->Release();
      },
      call);
  soup_cookie_free(cookie);
  const bool answered = RunMainContextUntil([call] { return call->finished; }, kCookieStoreTimeoutMs);
  const bool stored = answered && call->result;
  call->Release();
  return stored;
}

}  // namespace platform
