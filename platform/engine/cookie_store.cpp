/*
 * Reads and sets cookies in the shared web context's store and waits for each answer through
 * AwaitAnswer. The start lambda makes the WebKit call with a released AnswerSlot as its data, and
 * the callback reclaims that slot and gives it the result. A timeout becomes an empty text or
 * false.
 */
#include "platform/engine/cookie_store.h"

#include <webkit2/webkit2.h>

#include "platform/engine/async_answer.h"
#include "platform/engine/web_session.h"

namespace platform {

namespace {

constexpr std::chrono::milliseconds kCookieStoreBound{10000};

WebKitCookieManager* CookieManager() {
  return webkit_website_data_manager_get_cookie_manager(
      webkit_web_context_get_website_data_manager(SharedWebContext()));
}

}  // namespace

std::string CookiesForAddress(const std::string& address) {
  const auto cookies = AwaitAnswer<std::string>(
      [&](const AnswerSlot<std::string>& slot) {
        webkit_cookie_manager_get_cookies(
            CookieManager(), address.c_str(), nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
              GList* found = webkit_cookie_manager_get_cookies_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr);
              std::string text;
              for (GList* item = found; item != nullptr; item = item->next) {
                auto* cookie = static_cast<SoupCookie*>(item->data);
                if (!text.empty()) text += "; ";
                const char* name = soup_cookie_get_name(cookie);
                if (name != nullptr && *name != '\0') text.append(name).append("=");
                text += soup_cookie_get_value(cookie);
              }
              g_list_free_full(found, reinterpret_cast<GDestroyNotify>(soup_cookie_free));
              // Reclaim frees the heap slot made by Release, so it must run exactly once per call.
              // The text is built in a local first, so the waiter sees only the finished list.
              AnswerSlot<std::string>::Reclaim(data).Give(std::move(text));
            },
            slot.Release());
      },
      kCookieStoreBound);
  return cookies.value_or(std::string());
}

bool SetCookie(const std::string& address, std::string_view cookieText) {
  GUri* origin = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (origin == nullptr) return false;
  // The origin supplies the cookie's host when the text has no Domain attribute.
  SoupCookie* cookie = soup_cookie_parse(std::string(cookieText).c_str(), origin);
  g_uri_unref(origin);
  if (cookie == nullptr) return false;

  const auto stored = AwaitAnswer<bool>(
      [&](const AnswerSlot<bool>& slot) {
        webkit_cookie_manager_add_cookie(
            CookieManager(), cookie, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
              // The comparison turns WebKit's gboolean into the bool that the slot holds.
              AnswerSlot<bool>::Reclaim(data).Give(
                  webkit_cookie_manager_add_cookie_finish(WEBKIT_COOKIE_MANAGER(source), result, nullptr) == TRUE);
            },
            slot.Release());
      },
      kCookieStoreBound);
  // The start lambda uses the cookie by reference, so it is freed only after AwaitAnswer returns,
  // whether or not an answer came.
  soup_cookie_free(cookie);
  return stored.value_or(false);
}

}  // namespace platform
