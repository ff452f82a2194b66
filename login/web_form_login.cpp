#include "login/web_form_login.h"

#include <glib.h>

#include "platform/window/dialog.h"
#include "update/update_driver.h"

std::string g_strNavigateUrl;

bool CarriesLoginMarker(const std::string& address) { return address.find("play_gamecode") != std::string::npos; }

bool IsGameAddress(const std::string& address) {
  const bool web = g_ascii_strncasecmp(address.c_str(), "http://", 7) == 0 ||
                   g_ascii_strncasecmp(address.c_str(), "https://", 8) == 0;
  return web && CarriesLoginMarker(address);
}

void WebFormLogin::OnDocumentComplete(const std::string&) {
  if (!m_bUpdateChecked) {
    // May end the process when it hands over to a new build.
    RunUpdateCheck();
    m_bUpdateChecked = true;
  }
  SetObjectRect(m_rcPage);
}

void WebFormLogin::OnBeforeNavigate2(const std::string& address, bool* cancel) {
  // The game address is the login's result, not a page for the login browser.
  if (CarriesLoginMarker(address)) *cancel = true;
  if (m_hWndHost == nullptr) return;
  g_strNavigateUrl = address;
  platform::SendMessage(m_hWndHost->handle(), platform::WM_COMMAND, ID_LOGIN_NAVIGATING, 0);
}
