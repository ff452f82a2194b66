// The machine identifier and the login address built from it.
#include <gtest/gtest.h>

#include <regex>

#include "login/machine_identifier.h"

// Checks how one machine identifier is picked from a list of interfaces and how it is put into the
// login address. Hand-made lists pin the choice and its text form, the real machine is then asked
// under a looser check, and a table of addresses covers the joining.
TEST(MachineIdentifier, ChoosesTheFirstRealInterfaceInKernelOrder) {
  const std::vector<NetworkInterface> interfaces = {
      {5, false, {0x0a, 0xbb, 0x0c, 0x01, 0x02, 0x03}},
      {1, true, {0, 0, 0, 0, 0, 0}},                 // loopback
      {2, false, {0, 0, 0, 0, 0, 0}},                // all zero (e.g. a tunnel)
      {3, false, {0x00, 0x1a, 0x2b, 0x3c, 0x4d, 0x5e}},
      {4, false, {1, 2, 3, 4}},                      // not a six-byte address
  };
  EXPECT_EQ(ChooseMachineIdentifier(interfaces), "00-1A-2B-3C-4D-5E");
  // Taken alone, interface 5 is accepted, so above it lost to interface 3 on its number, although
  // it stands first in the list.
  EXPECT_EQ(ChooseMachineIdentifier({interfaces[0]}), "0A-BB-0C-01-02-03");
  EXPECT_EQ(ChooseMachineIdentifier({interfaces[1], interfaces[2]}), std::nullopt);
  EXPECT_EQ(ChooseMachineIdentifier({}), std::nullopt);
}

TEST(MachineIdentifier, ThisMachineGivesSeventeenCharactersOrNothing) {
  // Having no identifier also passes, as the result depends on the machine. Six digit pairs and
  // five hyphens make 17 characters.
  if (const std::optional<std::string> identifier = MachineIdentifier()) {
    EXPECT_TRUE(std::regex_match(*identifier, std::regex("([0-9A-F]{2}-){5}[0-9A-F]{2}"))) << *identifier;
  }
}

TEST(LoginAddress, CarriesTheIdentifierSegment) {
  const struct {
    std::string address;
    std::string identifier;
    std::string expected;
  } cases[] = {
      {"http://h/client/gamecode/veltris/", "00-1A-2B-3C-4D-5E",
       "http://h/client/gamecode/veltris/mac/00-1A-2B-3C-4D-5E/"},
      {"http://h/client/gamecode/veltris/", "", "http://h/client/gamecode/veltris/mac//"},
      {"http://h/login", "ID", "http://h/login/mac/ID/"},
      {"http://h/login/?a=1&b=2", "ID", "http://h/login/mac/ID/?a=1&b=2"},
      {"http://h/l?x=1?y=2", "ID", "http://h/l?x=1mac/ID/?y=2"},
      {"", "ID", "/mac/ID/"},
  };
  // The segment goes before the last '?', so "?y=2" stays behind it while "?x=1" stays in front.
  for (const auto& c : cases) {
    std::string address = c.address;
    AppendMacSegmentWith(address, c.identifier);
    EXPECT_EQ(address, c.expected) << c.address;
  }
}
