// Which addresses the launcher takes as the game's: a web address on the platform's sites carrying
// the login's marker. This build's platform is the simulator's host, 127.0.0.1.
#include <gtest/gtest.h>

#include "login/game_address.h"

TEST(GameAddress, IsAWebAddressOnThePlatformCarryingTheMarker) {
  const struct {
    const char* address;
    bool game;
  } cases[] = {
      {"http://127.0.0.1:18080/play_gamecode/veltris/?sid=1", true},
      {"https://127.0.0.1/play_gamecode/", true},
      {"HTTPS://127.0.0.1/play_gamecode/", true},
      // Another port is the same site.
      {"http://127.0.0.1:9/play_gamecode/", true},
      {"http://user:pass@127.0.0.1/play_gamecode/", true},
      {"http://127.0.0.1/PLAY_GAMECODE/", false},
      // Another host, however close.
      {"http://localhost:18080/play_gamecode/", false},
      {"http://127.0.0.2:18080/play_gamecode/", false},
      {"http://127.0.0.1.evil.example/play_gamecode/", false},
      {"http://127.0.0.1:18080@evil.example/play_gamecode/", false},
      {"http://evil.example/127.0.0.1/play_gamecode/", false},
      {"http://evil.example/?to=http://127.0.0.1/play_gamecode/", false},
      // Another scheme.
      {"data:text/html,play_gamecode", false},
      {"javascript:'play_gamecode'", false},
      {"file:///tmp/play_gamecode.html", false},
      {"about:blank#play_gamecode", false},
      {"blob:http://127.0.0.1/play_gamecode", false},
      {"ftp://127.0.0.1/play_gamecode", false},
      {"httpx://127.0.0.1/play_gamecode", false},
      {" http://127.0.0.1/play_gamecode", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsGameAddress(c.address), c.game) << c.address;
    EXPECT_TRUE(CarriesLoginMarker(c.address) || !c.game) << c.address;
  }
}
