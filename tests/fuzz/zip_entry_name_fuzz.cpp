// No zip entry name, however made, leads outside the folder it is extracted into.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "install/zip_entry_path.h"

// Feeds the raw input as an entry name to ExtractionPathOf and takes an empty result as a refusal.
// Any other result must be a relative path without backslashes, in which no part is empty, "." or
// "..".
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ExtractionPathOf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (path.empty()) return 0;
  if (path.front() == '/' || path.back() == '/' || path.find('\\') != std::string::npos) std::abort();
  std::string_view rest = path;
  for (;;) {
    const std::size_t slash = rest.find('/');
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") std::abort();
    if (slash == std::string_view::npos) break;
    // For "a/b" this leaves "b", which has no slash and ends the loop.
    rest.remove_prefix(slash + 1);
  }
  return 0;
}
