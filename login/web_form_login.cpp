#include "login/web_form_login.h"

#include "platform/window/dialog.h"
#include "update/update_driver.h"

std::string g_strNavigateUrl;

bool IsGameAddress(const std::string& address) { return address.find("play_gamecode") != std::string::npos; }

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
  if (IsGameAddress(address)) *cancel = true;
  if (m_hWndHost == nullptr) return;
  g_strNavigateUrl = address;
  platform::SendMessage(m_hWndHost->handle(), platform::WM_COMMAND, ID_LOGIN_NAVIGATING, 0);
}
