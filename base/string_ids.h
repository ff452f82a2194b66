#pragma once
// Ids of the program's string-table entries (resources/strings.txt holds their texts).

#include <cstdint>

namespace string_id {
inline constexpr std::uint32_t kGameName = 102;            // "Veltrisk"
inline constexpr std::uint32_t kPlatformName = 105;        // "Nurvo": first start-menu level
inline constexpr std::uint32_t kWindowTitle = 107;         // "Veltrisk登录器"
inline constexpr std::uint32_t kUninstallShortcut = 109;   // "卸载-Veltrisk"
inline constexpr std::uint32_t kGamePageAddress = 114;     // the game's page on the platform
inline constexpr std::uint32_t kCacheCleaningText = 116;   // text of the cache-cleaning overlay
inline constexpr std::uint32_t kGameCode = 117;            // "veltris"
inline constexpr std::uint32_t kUpdateBuildName = 118;     // "/zvveltristmp.exe"
inline constexpr std::uint32_t kTemporaryUninstaller = 120;// "/cache/zvveltristmpu.exe"
inline constexpr std::uint32_t kPlatformCode = 124;        // "nurvo"
inline constexpr std::uint32_t kPublisherName = 125;       // "Nurvo"
inline constexpr std::uint32_t kNextSignerKey = 126;       // the next signing key, hex; empty: none
inline constexpr std::uint32_t kVersionServiceAddress = 191;
inline constexpr std::uint32_t kVersionQueryPath = 192;    // "getClientVersion.php?p=nurvo&g=veltris&v="
inline constexpr std::uint32_t kSettingsFile = 197;        // "res//systemset.ini"
}  // namespace string_id
