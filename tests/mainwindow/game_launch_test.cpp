// From the game address to the title strip's server name and to the game host's command line.
#include <glib.h>
#include <gtest/gtest.h>

#include "app/launch_arguments.h"
#include "mainwindow/game_launch.h"
#include "mainwindow/server_name.h"

namespace {

TEST(ServerName, IsTheDecodedValueAfterSvnameUpToTheFirstSlash) {
  const struct {
    const char* address;
    const char* name;
  } cases[] = {
      {"http://p/play_gamecode/veltris/?svname=S1/more/path", "S1"},
      {"http://p/play_gamecode/veltris/?svname=S1&sid=1", "S1&sid=1"},
      {"http://p/play_gamecode/veltris/?svname=%E5%8F%8C%E7%BA%BF1%E6%9C%8D&sid=1", "双线1服&sid=1"},
      {"http://p/?svname=%e5%8f%8c", "双"},
      {"http://p/?svname=S%2F1", "S"},           // a decoded slash cuts too
      {"http://p/?svname=A%2", "A%2"},           // too short for an escape
      {"http://p/?svname=A%zz%4", "A%zz%4"},     // not hexadecimal
      {"http://p/?svname=%FFx", "\xEF\xBF\xBDx"},  // not UTF-8: the replacement character
      {"http://p/?svname:S1", "S1"},             // any one character after the marker is skipped
      {"http://p/?svname双线", "线"},            // that character may take several bytes
      {"http://p/?svname=", ""},
      {"http://p/?svname", ""},
      {"http://p/play_gamecode/veltris/?sid=1", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(DeriveServerName(c.address), c.name) << c.address;
}

TEST(GameHostCommandLine, CarriesTheWindowAndTheAddressUnchangedForTheGameHost) {
  const std::string address = "http://p/play_gamecode/veltris/?svname=%E5%8F%8C&sid=1&x=a b";
  const std::string line = GameHostCommandLine("/opt/my games/veltrisk", 1234, address);
  EXPECT_EQ(line, "\"/opt/my games/veltrisk\" -frameWnd=1234 -gameurl=" + address);
  // The game host reads back exactly what was sent.
  const LaunchArguments read = ParseLaunchArguments(line);
  EXPECT_EQ(read.frameWindow, 1234);
  EXPECT_EQ(read.gameUrl, address);
  EXPECT_FALSE(read.importCookies);
}

TEST(GameHostCommandLine, IsCutAfter1023Characters) {
  const std::string line = GameHostCommandLine("/v", 7, "http://p/?svname=" + std::string(2000, 'x'));
  EXPECT_EQ(line.size(), 1023u);
  EXPECT_EQ(line.substr(0, 28), "\"/v\" -frameWnd=7 -gameurl=ht");
  // Characters, not bytes: the cut never splits one.
  std::string servers;
  for (int i = 0; i < 1200; ++i) servers += "服";
  const std::string cjk = GameHostCommandLine("/v", 7, servers);
  EXPECT_TRUE(g_utf8_validate(cjk.data(), static_cast<gssize>(cjk.size()), nullptr));
  EXPECT_EQ(g_utf8_strlen(cjk.c_str(), -1), 1023);
}

}  // namespace
