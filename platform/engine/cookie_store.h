#pragma once
// The platform's cookie store as the program uses it: the cookies for an address as one text,
// and one cookie set from its text. Both talk to the shared web session and wait for its answer
// on the calling (user-interface) thread, for a bounded time.

#include <string>
#include <string_view>

namespace platform {

// "name=value; name=value" for every cookie the store would send to `address`; empty when
// there are none or the store does not answer.
std::string CookiesForAddress(const std::string& address);

// Stores one cookie given as "name=value[; attributes]" for `address`; false when the text is
// not a cookie or the store refused it.
bool SetCookie(const std::string& address, std::string_view cookieText);

}  // namespace platform
