/*
 * Reads the kernel's link-layer interfaces, picks one hardware address as text and splices it into
 * an address as a "mac/.../" path segment. MachineIdentifier passes what ListInterfaces finds to
 * ChooseMachineIdentifier, and AppendMacSegment hands the outcome to AppendMacSegmentWith. The
 * choosing and the splicing work on their arguments alone; nothing is cached, so the interfaces
 * are listed again on each call.
 */
#include "login/machine_identifier.h"

#include <algorithm>
#include <cstdio>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>

namespace {

std::optional<std::vector<NetworkInterface>> ListInterfaces() {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return std::nullopt;
  std::vector<NetworkInterface> interfaces;
  for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next) {
    // An entry may come without an address, so null is tested before the family is read. Only
    // AF_PACKET entries hold a sockaddr_ll, which makes the cast below valid.
    if (entry->ifa_addr == nullptr || entry->ifa_addr->sa_family != AF_PACKET) continue;
    const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
    NetworkInterface item;
    item.index = static_cast<unsigned>(link->sll_ifindex);
    item.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
    // sll_addr has room for 8 bytes; the cap keeps a longer sll_halen from reading past it.
    item.hardwareAddress.assign(link->sll_addr, link->sll_addr + std::min<std::size_t>(link->sll_halen, 8));
    interfaces.push_back(std::move(item));
  }
  freeifaddrs(list);
  return interfaces;
}

}  // namespace

std::optional<std::string> ChooseMachineIdentifier(std::vector<NetworkInterface> interfaces) {
  std::stable_sort(interfaces.begin(), interfaces.end(),
                   [](const NetworkInterface& a, const NetworkInterface& b) { return a.index < b.index; });
  for (const NetworkInterface& item : interfaces) {
    const auto& bytes = item.hardwareAddress;
    if (item.loopback || bytes.size() != 6) continue;
    if (std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == 0; })) continue;
    // Six hex pairs and five dashes take 17 characters, plus the terminating null.
    char text[18];
    std::snprintf(text, sizeof text, "%02X-%02X-%02X-%02X-%02X-%02X", bytes[0], bytes[1], bytes[2],
                  bytes[3], bytes[4], bytes[5]);
    return std::string(text);
  }
  return std::nullopt;
}

std::optional<std::string> MachineIdentifier() {
  const auto interfaces = ListInterfaces();
  if (!interfaces) return std::nullopt;
  return ChooseMachineIdentifier(*interfaces);
}

void AppendMacSegmentWith(std::string& address, const std::string& identifier) {
  const std::string segment = "mac/" + identifier + "/";
  if (!address.empty() && address.back() == '/') {
    address += segment;
  } else if (const std::size_t question = address.rfind('?'); question != std::string::npos) {
    // "/p/?a=1" becomes "/p/mac/ID/?a=1"; no "/" is added in front of the segment here.
    address.insert(question, segment);
  } else {
    address += "/" + segment;
  }
}

void AppendMacSegment(std::string& address) {
  // Without an identifier the segment is empty: ".../mac//".
  AppendMacSegmentWith(address, MachineIdentifier().value_or(""));
}
