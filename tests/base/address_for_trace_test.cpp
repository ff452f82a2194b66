// What a trace shows of an address: where it leads, never its query, fragment or credentials.
#include <gtest/gtest.h>

#include "base/address_for_trace.h"

TEST(AddressForTrace, KeepsWhereItLeadsAndDropsQueryFragmentAndCredentials) {
  const struct {
    const char* address;
    const char* traced;
  } cases[] = {
      {"http://127.0.0.1:18080/play_gamecode/veltris/?sid=1&svname=S1&token=x", "http://127.0.0.1:18080/play_gamecode/veltris/"},
      {"http://h/news?from=banner", "http://h/news"},
      {"http://h/p#top", "http://h/p"},
      {"http://h/p#a?b", "http://h/p"},
      {"http://h?u:p@x/y", "http://h"},  // the query goes first: nothing of it is taken for the host
      {"https://user:pw@h:8080/p?q", "https://h:8080/p"},
      {"http://user@h", "http://h"},
      {"http://a@b:c@h/p@q", "http://h/p@q"},  // the last "@" of the authority; the path's stays
      {"HTTP://U:P@H/", "HTTP://H/"},
      {"http:\\\\u:p@h\\x", "http:\\\\h\\x"},
      {"http:/u:p@h/x", "http:/h/x"},
      {"//u:p@h/p", "//h/p"},
      {"http://[::1]:8/p?x", "http://[::1]:8/p"},
      {"http://h/p%3Fx%23y", "http://h/p%3Fx%23y"},  // encoded, no query
      {"mailto:a@b?subject=s", "mailto:a@b"},       // no authority
      {"data:text/html,play_gamecode", "data:text/html,play_gamecode"},
      {"1http://u@h/", "1http://u@h/"},  // no scheme
      {"/p@x?y", "/p@x"},
      {"http://", "http://"},
      {"a b  c", "a b  c"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(AddressForTrace(c.address), c.traced) << c.address;
}
