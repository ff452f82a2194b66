// From the game address to the title strip's server name.
#include <gtest/gtest.h>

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

}  // namespace
