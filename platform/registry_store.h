#pragma once
// A small registry: named keys holding named text values, kept in one profile file per hive.
// The per-user hive is the application profile that SetRegistryKey names
// ($XDG_CONFIG_HOME/<name>/<program>.ini, one section per profile section); the machine-wide
// hive lies below the first system configuration folder and needs administrator rights to write.

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class RegistryStore {
 public:
  explicit RegistryStore(std::string filePath) : filePath_(std::move(filePath)) {}

  std::optional<std::string> Read(std::string_view key, std::string_view name) const;
  // Creates the hive's folder when missing; false (and nothing changed) on failure.
  bool Write(std::string_view key, std::string_view name, std::string_view value) const;
  bool DeleteKey(std::string_view key) const;

  const std::string& filePath() const { return filePath_; }

 private:
  std::string filePath_;
};

// Names the per-user application profile; the program calls it once at start-up.
void SetRegistryKey(std::string_view registryKey);

// The per-user application profile: its keys are the profile's sections.
RegistryStore ApplicationProfile();

// A machine-wide hive: <first system configuration folder>/<hiveName>/registry.ini.
RegistryStore MachineWideStore(std::string_view hiveName);

}  // namespace platform
