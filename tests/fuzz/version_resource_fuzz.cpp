// Any version resource text, alone or inside a resource bundle, parses or is refused; what
// parses writes itself back to the same resource.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/version_resource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (const auto version = platform::VersionResource::Parse(text)) {
    version->JoinedFileVersions();
    const auto again = platform::VersionResource::Parse(version->Serialize());
    if (!again || again->translations != version->translations || again->stringTables != version->stringTables) {
      std::abort();
    }
  }
  platform::ResourceBundle bundle;
  bundle.Set(platform::resource_type::kVersion, platform::kVersionResourceId, std::string(text));
  platform::FindVersionResource(bundle);
  return 0;
}
