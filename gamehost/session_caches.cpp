#include "gamehost/session_caches.h"

#include <cstdint>
#include <optional>
#include <string>

#include "platform/process.h"
#include "platform/engine/website_caches.h"

bool ClearSessionCaches() {
  const std::optional<std::uint64_t> firstSize = platform::FirstCacheRecordSize();
  if (!firstSize) {
    platform::DebugTrace("*******第一次查找缓存:未找到缓存。************");
    platform::DebugTrace("*******第二次查找缓存:未找到缓存。************");
  } else {
    const std::string size = std::to_string(*firstSize);
    platform::DebugTrace("*******第一次查找缓存:缓存大小为:" + size + "。************");
    platform::DebugTrace("*******第二次查找缓存:缓存大小为:" + size + "。************");
  }
  return platform::ClearCaches();
}
