#include "platform/own_resources.h"

#include "platform/process.h"

namespace platform {

const ResourceBundle& OwnResources() {
  static const ResourceBundle bundle = ReadResourcesOfFile(kRunningImagePath).value_or(ResourceBundle{});
  return bundle;
}

std::string LoadResourceString(std::uint32_t id) {
  const std::string* text = FindOwnResource(resource_type::kString, id);
  return text == nullptr ? std::string() : *text;
}

const std::string* FindOwnResource(std::string_view type, std::uint32_t id) {
  return OwnResources().Find(type, id);
}

}  // namespace platform
