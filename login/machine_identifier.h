#pragma once
// The machine identifier in the login page's address: the hardware address of the first network
// interface in the kernel's order (loopback and all-zero addresses skipped), as
// "%02X-%02X-%02X-%02X-%02X-%02X".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// This machine's identifier; nothing when the interfaces cannot be listed or none qualifies.
std::optional<std::string> MachineIdentifier();

// Rewrites the login address to carry "mac/<identifier>/": appended after a final "/", inserted
// in front of the last "?", or appended with a "/" of its own.
void AppendMacSegment(std::string& address);

// The same rule with a given identifier.
void AppendMacSegmentWith(std::string& address, const std::string& identifier);

struct NetworkInterface {
  unsigned index = 0;
  bool loopback = false;
  std::vector<std::uint8_t> hardwareAddress;
};

// The identifier chosen from a list of interfaces, or nothing when none qualifies.
std::optional<std::string> ChooseMachineIdentifier(std::vector<NetworkInterface> interfaces);
