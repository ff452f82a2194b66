// Which site an address is on: the registrable domain of its host from the public suffix list, the
// host itself where it has none, nothing for what is not a web address or not written as one.
#include <gtest/gtest.h>

#include "platform/web_site.h"

namespace {

TEST(WebSite, IsTheRegistrableDomainOfTheHostOrTheHostItself) {
  const struct {
    const char* address;
    const char* site;
  } cases[] = {
      // One registrable domain, whatever the subdomain, scheme, port, case or path.
      {"http://nurvo.example/", "nurvo.example"},
      {"https://login.nurvo.example:8443/client/?a=1#b", "nurvo.example"},
      {"HTTPS://Login.NURVO.Example/", "nurvo.example"},
      {"http://cdn.a.b.nurvo.co.uk/x", "nurvo.co.uk"},
      {"http://nurvo.example./", "nurvo.example"},
      // The list's private part: each user of a hosting service is a site of its own.
      {"https://nurvo.github.io/", "nurvo.github.io"},
      {"https://evil.github.io/", "evil.github.io"},
      // No registrable domain: a public suffix, a single label, an IP address.
      {"http://co.uk/", "co.uk"},
      {"http://github.io/", "github.io"},
      {"http://localhost:18080/", "localhost"},
      {"http://LOCALHOST/", "localhost"},
      {"http://127.0.0.1:18080/play_gamecode/", "127.0.0.1"},
      {"http://127.0.0.2/", "127.0.0.2"},
      {"http://[::1]:8080/", "::1"},
      {"http://127.0.0.1.nurvo.example/", "nurvo.example"},
      // International names in their ASCII form, however written.
      {"http://例え.jp/", "xn--r8jz45g.jp"},
      {"http://www.例え.JP/", "xn--r8jz45g.jp"},
      {"http://xn--r8jz45g.jp/", "xn--r8jz45g.jp"},
      {"http://a.b.xn--j6w193g/", "b.xn--j6w193g"},
      // A user name and password are no part of the host, up to the last "@"; the authority ends
      // where browsers end it.
      {"http://127.0.0.1:18080@evil.example/play_gamecode/", "evil.example"},
      {"http://user:pass@127.0.0.1/", "127.0.0.1"},
      {"http://a@b@127.0.0.1/", "127.0.0.1"},
      {"http://evil.example\\@127.0.0.1/", "evil.example"},
      {"http://evil.example#@127.0.0.1/", "evil.example"},
      {"http://evil.example?@127.0.0.1/", "evil.example"},
      {"http://evil.example/@127.0.0.1/", "evil.example"},
      // On no site.
      {"ftp://nurvo.example/", ""},
      {"file:///etc/passwd", ""},
      {"data:text/html,http://nurvo.example/", ""},
      {"javascript:'http://nurvo.example/'", ""},
      {"blob:http://127.0.0.1:18080/0b7c", ""},
      {"about:blank", ""},
      {" http://nurvo.example/", ""},
      {"http:nurvo.example", ""},
      {"http:///path", ""},
      {"http://user@/", ""},
      {"http://nurvo.example:port/", ""},
      {"http://[::1/", ""},
      {"http://%6eurvo.example/", ""},
      {"http://nurvo .example/", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::WebSiteOf(c.address), c.site) << c.address;
}

}  // namespace
