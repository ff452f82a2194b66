/*
 * Trims the service's reply and copies it with its inner blanks escaped: " a b\n" becomes "a%20b".
 */
#include "update/download_address.h"

#include "platform/text_rules.h"

std::string DownloadAddressFromReply(std::string_view reply) {
  std::string address;
  for (const char c : platform::TrimWhiteSpace(reply)) {
    if (c == ' ') {
      address += "%20";
    } else {
      address += c;
    }
  }
  return address;
}
