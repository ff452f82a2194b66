// Any bytes as a profile file: lookups never crash, and a value found is a piece of the text.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/private_profile.h"
#include "platform/text_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  // The first bytes also choose the section and key looked up, so they meet the text's own names.
  const std::string section = text.substr(0, size % 7);
  const std::string key = text.substr(size % 7, size % 5);
  for (const auto& [s, k] : {std::pair{section, key}, std::pair{std::string("Setting"), std::string("start")}}) {
    const auto value = platform::FindProfileValue(text, s, k);
    if (value && text.find(*value) == std::string::npos) std::abort();
    if (value) {
      const std::string cut = platform::CutToCharacters(*value, 259);
      if (cut.size() > value->size()) std::abort();
      platform::ParseLeadingInt32(cut);
    }
  }
  platform::ListProfileKeys(text, section);
  return 0;
}
