#pragma once

#include <string>
#include <string_view>

// The address to fetch a build from, made from the version service's reply: without the white
// space around it (blanks, tabs, CR, LF; a script that prints a line ends its reply with a line
// break) and with every blank inside it percent-encoded, which is the same address for any web
// server. Anything else stays as the service sent it.
std::string DownloadAddressFromReply(std::string_view reply);
