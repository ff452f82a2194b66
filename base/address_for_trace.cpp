#include "base/address_for_trace.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr std::string_view kSlashes = "/\\";

// Where the authority of `address` begins; npos when it has none.
std::size_t AuthorityStart(std::string_view address) {
  std::size_t at = 0;
  if (!address.starts_with("//")) {
    const std::size_t colon = address.find(':');
    const std::string_view scheme = address.substr(0, colon);
    const auto schemeCharacter = [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; };
    if (colon == std::string_view::npos || scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0])) ||
        !std::all_of(scheme.begin(), scheme.end(), schemeCharacter)) {
      return std::string_view::npos;
    }
    at = colon + 1;
  }
  const std::size_t host = address.find_first_not_of(kSlashes, at);
  // Without a slash after the scheme there is no authority ("mailto:", "data:").
  return host == at ? std::string_view::npos : host;
}

}  // namespace

std::string AddressForTrace(std::string_view address) {
  std::string_view kept = address.substr(0, address.find_first_of("?#"));
  const std::size_t authority = AuthorityStart(kept);
  if (authority == std::string_view::npos) return std::string(kept);
  const std::size_t path = std::min(kept.find_first_of(kSlashes, authority), kept.size());
  const std::size_t at = kept.substr(authority, path - authority).rfind('@');
  if (at == std::string_view::npos) return std::string(kept);
  return std::string(kept.substr(0, authority)) + std::string(kept.substr(authority + at + 1));
}
