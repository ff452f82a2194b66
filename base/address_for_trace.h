#pragma once
// An address as a trace may show it. Traces go to standard error, which other programs and logs
// take in, while a page's address may carry what only the player may hold: the platform's session
// in the game address's query, a token in a link's, a name and password before the host. The
// trace keeps where the address leads (scheme, host, port, path) and drops the rest.
//
//   AddressForTrace("https://u:pw@h:8/play/?sid=1#top")  // "https://h:8/play/"

#include <string>
#include <string_view>

// `address` without its query and fragment (from the first "?" or "#") and without the
// "user:password@" of its authority (the authority follows the scheme's ":" and one or more
// slashes or backslashes, or a leading "//", and runs to the next slash or backslash; everything
// up to its last "@" goes). Any other text is kept as it is, also one that is no address.
std::string AddressForTrace(std::string_view address);
