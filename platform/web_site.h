#pragma once
// Which web site an address is on, as browsers reckon sites: the registrable domain of its host,
// the public suffix and one label more, from the public suffix list the system keeps (libpsl).
// A host without one (an IP address, a single label such as localhost, a public suffix itself) is
// a site of its own. The port, the scheme, a user name or password and the path make no other
// site; only http and https addresses are on one at all.
//
//   WebSiteOf("https://Login.Nurvo.example:8443/a") == WebSiteOf("http://cdn.nurvo.example/")
//   WebSiteOf("http://127.0.0.1:18080/") == "127.0.0.1", WebSiteOf("file:///etc/passwd") == ""

#include <string>

namespace platform {

// The site of `address`, in lower case and with an international host in its ASCII form; "" when
// it is on none: not http or https, no host, or not written as the engine writes addresses (a host
// that still holds percent escapes or blanks, a port that is no number).
std::string WebSiteOf(const std::string& address);

}  // namespace platform
