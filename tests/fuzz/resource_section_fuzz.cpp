// Any file as a build: its resource section is read from disk (the ELF reader) or refused, and
// any bytes as a packed resource bundle parse or are refused; what parses packs back the same.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

#include "platform/elf_section.h"
#include "platform/resource_bundle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  if (const auto bundle = platform::ResourceBundle::Parse(bytes)) {
    const auto again = platform::ResourceBundle::Parse(bundle->Pack());
    if (!again || again->entries() != bundle->entries()) std::abort();
  }

  static const int file = memfd_create("build", 0);
  if (file < 0 || ftruncate(file, 0) != 0 || pwrite(file, data, size, 0) != static_cast<ssize_t>(size)) std::abort();
  static const std::string path = "/proc/self/fd/" + std::to_string(file);
  if (const auto section = platform::ReadElfSection(path, platform::kResourceSectionName)) {
    if (section->size() > size) std::abort();
    platform::ResourceBundle::Parse(*section);
  }
  return 0;
}
