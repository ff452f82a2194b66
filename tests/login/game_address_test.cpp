// Which addresses the launcher takes as the game's: a web address carrying the login's marker.
#include <gtest/gtest.h>

#include "login/game_address.h"

// Checks that both conditions are needed: an http or https scheme in either case at the very
// start, where even a leading space disqualifies, and the marker in lower case.
TEST(GameAddress, IsAWebAddressCarryingTheMarker) {
  const struct {
    const char* address;
    bool game;
  } cases[] = {
      {"http://p/play_gamecode/veltris/?sid=1", true},
      {"https://p/play_gamecode/", true},
      {"HTTPS://p/play_gamecode/", true},
      {"http://p/PLAY_GAMECODE/", false},
      {"data:text/html,play_gamecode", false},
      {"javascript:'play_gamecode'", false},
      {"file:///tmp/play_gamecode.html", false},
      {"about:blank#play_gamecode", false},
      {"ftp://p/play_gamecode", false},
      {"httpx://p/play_gamecode", false},
      {" http://p/play_gamecode", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsGameAddress(c.address), c.game) << c.address;
    EXPECT_TRUE(CarriesLoginMarker(c.address) || !c.game) << c.address;
  }
}
