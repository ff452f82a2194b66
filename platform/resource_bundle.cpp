/*
 * Turns a map of typed, numbered byte strings into one flat byte string and back. Pack and Parse
 * mirror each other field by field, so a change to the layout has to be made in both.
 * ReadResourcesOfFile hands Parse the bytes of an ELF section.
 */
#include "platform/resource_bundle.h"

#include "platform/elf_section.h"

namespace platform {

namespace {

// Packed form: the magic, then per entry the type length (1 byte), the type, the id and the data
// length (4 bytes each, little endian) and the data.
constexpr std::string_view kMagic = "VRES0001";

void PutU32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<char>((value >> shift) & 0xFF));
}

// Takes the number off the front of the view; with fewer than four bytes left the view stays as it
// was. The bytes 01 02 00 00 give 1 + 2 * 256 = 513.
bool TakeU32(std::string_view& in, std::uint32_t& value) {
  if (in.size() < 4) return false;
  value = 0;
  for (int i = 0; i < 4; ++i) value |= std::uint32_t{static_cast<unsigned char>(in[i])} << (8 * i);
  in.remove_prefix(4);
  return true;
}

}  // namespace

std::optional<ResourceBundle> ResourceBundle::Parse(std::string_view packed) {
  // On input shorter than the magic, substr yields what there is, which compares unequal.
  if (packed.substr(0, kMagic.size()) != kMagic) return std::nullopt;
  packed.remove_prefix(kMagic.size());
  ResourceBundle bundle;
  // Input must end exactly after an entry; the magic alone gives an empty bundle.
  while (!packed.empty()) {
    const auto typeLength = static_cast<unsigned char>(packed.front());
    packed.remove_prefix(1);
    if (packed.size() < typeLength) return std::nullopt;
    const std::string_view type = packed.substr(0, typeLength);
    packed.remove_prefix(typeLength);
    std::uint32_t id = 0;
    std::uint32_t size = 0;
    if (!TakeU32(packed, id) || !TakeU32(packed, size) || packed.size() < size) return std::nullopt;
    // When a type and id occur twice, the later data wins.
    bundle.Set(type, id, std::string(packed.substr(0, size)));
    packed.remove_prefix(size);
  }
  return bundle;
}

std::string ResourceBundle::Pack() const {
  std::string out(kMagic);
  // The map's order makes equal bundles pack to equal bytes, whatever the order of the Set calls.
  for (const auto& [key, data] : entries_) {
    out.push_back(static_cast<char>(key.first.size()));
    out.append(key.first);
    PutU32(out, key.second);
    PutU32(out, static_cast<std::uint32_t>(data.size()));
    out.append(data);
  }
  return out;
}

// The pointer leads into the map: setting other keys leaves it valid, removing this entry does
// not.
const std::string* ResourceBundle::Find(std::string_view type, std::uint32_t id) const {
  const auto found = entries_.find({std::string(type), id});
  return found == entries_.end() ? nullptr : &found->second;
}

void ResourceBundle::Set(std::string_view type, std::uint32_t id, std::string data) {
  entries_[{std::string(type), id}] = std::move(data);
}

void ResourceBundle::Remove(std::string_view type, std::uint32_t id) {
  entries_.erase({std::string(type), id});
}

std::optional<ResourceBundle> ReadResourcesOfFile(const std::string& path) {
  const auto packed = ReadElfSection(path, kResourceSectionName);
  return packed ? ResourceBundle::Parse(*packed) : std::nullopt;
}

}  // namespace platform
