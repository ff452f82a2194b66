/*
 * Finds a section by name in an ELF file: it reads the file header, then the section table, then
 * the table of names, and compares names until one matches. Offsets and sizes taken from the file
 * are checked against its size before memory is allocated for them.
 */
#include "platform/elf_section.h"

#include <cstring>
#include <elf.h>
#include <fstream>
#include <string_view>
#include <vector>

namespace platform {

namespace {

bool ReadAt(std::ifstream& file, std::uint64_t offset, void* into, std::size_t size) {
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(static_cast<char*>(into), static_cast<std::streamsize>(size));
  return file.good();
}

}  // namespace

std::optional<std::string> ReadElfSection(const std::string& path, const std::string& name) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  file.seekg(0, std::ios::end);
  const auto fileSize = static_cast<std::uint64_t>(file.tellg());

  Elf64_Ehdr header{};
  if (!ReadAt(file, 0, &header, sizeof header)) return std::nullopt;
  // The last test also rejects a file with no sections, since no index is below 0.
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64 ||
      header.e_ident[EI_DATA] != ELFDATA2LSB || header.e_shentsize != sizeof(Elf64_Shdr) ||
      header.e_shstrndx >= header.e_shnum) {
    return std::nullopt;
  }
  const std::uint64_t tableSize = std::uint64_t{header.e_shnum} * sizeof(Elf64_Shdr);
  // Subtracting avoids a sum that could wrap: in a 1000-byte file, a table of 128 bytes at offset
  // 900 fails because 128 > 100.
  if (header.e_shoff > fileSize || tableSize > fileSize - header.e_shoff) return std::nullopt;

  std::vector<Elf64_Shdr> sections(header.e_shnum);
  if (!ReadAt(file, header.e_shoff, sections.data(), tableSize)) return std::nullopt;

  auto contents = [&](const Elf64_Shdr& section) -> std::optional<std::string> {
    // SHT_NOBITS sections such as .bss take up no bytes in the file, so there is nothing to read.
    if (section.sh_type == SHT_NOBITS || section.sh_offset > fileSize ||
        section.sh_size > fileSize - section.sh_offset) {
      return std::nullopt;
    }
    std::string bytes(section.sh_size, '\0');
    if (!bytes.empty() && !ReadAt(file, section.sh_offset, bytes.data(), bytes.size())) {
      return std::nullopt;
    }
    return bytes;
  };

  const auto names = contents(sections[header.e_shstrndx]);
  if (!names) return std::nullopt;
  for (const Elf64_Shdr& section : sections) {
    if (section.sh_name >= names->size()) continue;
    // The table itself ends in a NUL, so every name inside it is terminated.
    if (std::string_view(names->c_str() + section.sh_name) == name) {
      // The first match wins; an empty section gives an empty string, not nothing.
      return contents(section);
    }
  }
  return std::nullopt;
}

}  // namespace platform
