/*
 * Turns the engine's asynchronous website data calls on the shared web context into plain calls
 * that return a value. Both public functions start an operation inside AwaitAnswer, pass the
 * released answer slot to the engine's callback as its data pointer, and wait until the callback
 * fills it or kAnswerBound passes.
 */
#include "platform/engine/website_caches.h"

#include <chrono>
#include <webkit2/webkit2.h>

#include "platform/engine/async_answer.h"
#include "platform/engine/web_session.h"

namespace platform {

namespace {

// The data manager answers within milliseconds; the bound only keeps a stuck browser from holding
// its caller for ever.
constexpr std::chrono::milliseconds kAnswerBound = std::chrono::seconds(60);

// The same mask selects what is fetched, measured and cleared, so a type added here is also
// deleted by ClearCaches.
constexpr auto kCaches = static_cast<WebKitWebsiteDataTypes>(
    WEBKIT_WEBSITE_DATA_DISK_CACHE | WEBKIT_WEBSITE_DATA_MEMORY_CACHE | WEBKIT_WEBSITE_DATA_OFFLINE_APPLICATION_CACHE);

WebKitWebsiteDataManager* DataManager() {
  return webkit_web_context_get_website_data_manager(SharedWebContext());
}

}  // namespace

std::optional<std::uint64_t> FirstCacheRecordSize() {
  // The answer is the size, or nothing when the caches hold no record.
  const auto answer = AwaitAnswer<std::optional<std::uint64_t>>(
      [](const AnswerSlot<std::optional<std::uint64_t>>& slot) {
        webkit_website_data_manager_fetch(
            DataManager(), kCaches, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
              GList* records =
                  webkit_website_data_manager_fetch_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
              std::optional<std::uint64_t> size;
              if (records != nullptr) {
                size = webkit_website_data_get_size(static_cast<WebKitWebsiteData*>(records->data), kCaches);
              }
              // The list and its records belong to this callback, so the size is read before they
              // are released.
              g_list_free_full(records, reinterpret_cast<GDestroyNotify>(webkit_website_data_unref));
              AnswerSlot<std::optional<std::uint64_t>>::Reclaim(data).Give(size);
            },
            slot.Release());
      },
      kAnswerBound);
  // The outer optional is empty when the wait ran out, the inner one when there was no record;
  // both come out as nullopt.
  return answer.value_or(std::nullopt);
}

bool ClearCaches() {
  const auto answer = AwaitAnswer<bool>(
      [](const AnswerSlot<bool>& slot) {
        // A timespan of 0 clears records of any age.
        webkit_website_data_manager_clear(
            DataManager(), kCaches, 0, nullptr,
            [](GObject* source, GAsyncResult* result, gpointer data) {
              webkit_website_data_manager_clear_finish(WEBKIT_WEBSITE_DATA_MANAGER(source), result, nullptr);
              AnswerSlot<bool>::Reclaim(data).Give(true);
            },
            slot.Release());
      },
      kAnswerBound);
  return answer.has_value();
}

}  // namespace platform
