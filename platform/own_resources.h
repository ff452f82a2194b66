#pragma once
// The resources of the running executable, read once from its own file.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/resource_bundle.h"

namespace platform {

// The bundle of the running executable; empty when it carries none.
const ResourceBundle& OwnResources();

// A string-table entry; an absent id gives the empty text.
std::string LoadResourceString(std::uint32_t id);

// A resource's bytes, or nullptr when the build does not carry it.
const std::string* FindOwnResource(std::string_view type, std::uint32_t id);

}  // namespace platform
