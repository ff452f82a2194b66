#pragma once
// The browser caches of the shared web session (disk cache, memory cache, offline application
// cache), as the engine's website data manager keeps them. Cookies, local storage, IndexedDB and
// the rest are never touched: they hold the login and a game's progress and settings. Callable
// from any thread; each call waits for the engine's answer for a bounded time.

#include <cstdint>
#include <optional>

namespace platform {

// The size in bytes of the first cache record; nothing when the caches hold no record or no answer
// came in time.
std::optional<std::uint64_t> FirstCacheRecordSize();

// Clears the caches; false when no answer came in time.
bool ClearCaches();

}  // namespace platform
