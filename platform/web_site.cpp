#include "platform/web_site.h"

#include <glib.h>
#include <libpsl.h>
#include <memory>
#include <string_view>

namespace platform {

namespace {

struct PslFree {
  void operator()(psl_ctx_t* context) const { psl_free(context); }
};

// The newer of the library's own list and the one the system's package keeps up to date.
const psl_ctx_t* PublicSuffixList() {
  static const std::unique_ptr<psl_ctx_t, PslFree> list(psl_latest(nullptr));
  return list.get();
}

// The host of an http or https address, as it was written; "" for any other address, or when a
// port that is no number follows it.
std::string_view HostOf(std::string_view address) {
  std::string_view rest;
  for (const std::string_view scheme : {"http://", "https://"}) {
    if (address.size() >= scheme.size() &&
        g_ascii_strncasecmp(address.data(), scheme.data(), scheme.size()) == 0) {
      rest = address.substr(scheme.size());
      break;
    }
  }
  // Where browsers end the authority of a web address: a backslash is a slash to them.
  std::string_view authority = rest.substr(0, rest.find_first_of("/\\?#"));
  // A user name and password, up to the last "@", are no part of the host.
  if (const std::size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  std::string_view port;
  if (authority.starts_with('[')) {
    const std::size_t close = authority.find(']');
    if (close == std::string_view::npos) return {};
    host = authority.substr(1, close - 1);
    port = authority.substr(close + 1);
    if (!port.empty() && !port.starts_with(':')) return {};
  } else if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
    host = authority.substr(0, colon);
    port = authority.substr(colon);
  }
  if (!port.empty() && port.substr(1).find_first_not_of("0123456789") != std::string_view::npos) return {};
  return host;
}

}  // namespace

std::string WebSiteOf(const std::string& address) {
  const std::string_view written = HostOf(address);
  if (written.empty() || written.find_first_of("% \t\r\n") != std::string_view::npos) return {};
  // Lower case, and an international name in its ASCII form, as the engine gives hosts.
  gchar* ascii = g_hostname_to_ascii(std::string(written).c_str());
  if (ascii == nullptr) return {};
  std::string host = ascii;
  g_free(ascii);
  if (host.ends_with('.')) host.pop_back();
  if (host.empty() || g_hostname_is_ip_address(host.c_str())) return host;
  const char* domain = psl_registrable_domain(PublicSuffixList(), host.c_str());
  return domain != nullptr ? domain : host;
}

}  // namespace platform
