#pragma once
// The server name shown in the title strip, taken from the game address: the address is
// percent-decoded, and the name is what follows "svname" and one more character (normally "="),
// up to the first "/" (not cut at "&"). No "svname": empty.

#include <string>
#include <string_view>

// Every "%" followed by two hexadecimal digits becomes the byte they give; the result is read as
// UTF-8, with each invalid sequence shown as U+FFFD.
std::string PercentDecodeForDisplay(std::string_view address);

std::string DeriveServerName(std::string_view gameUrl);
