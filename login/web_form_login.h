#pragma once
// The login popup's browser: watches every navigation of the login page and its frames for the
// address that marks a finished login, and runs the update check once the first page is in,
// with the window kept alive and the page's input held while it runs.

#include <functional>
#include <optional>
#include <string>

#include "login/web_browser_base.h"

// The address of the most recent navigation start in the login browser.
extern std::string g_strNavigateUrl;

// Whether `address` carries the login marker (case matters). The login browser never goes there.
bool CarriesLoginMarker(const std::string& address);

// Whether a navigation to `address` means that the player has logged in: it carries the marker
// and is a web address (http or https); any other scheme could not show the game.
bool IsGameAddress(const std::string& address);

class WebFormLogin : public CWebBrowserBase {
 public:
  // `navigating` hears every navigation start, with its address.
  WebFormLogin(platform::Dialog* host, std::function<void(const std::string& address)> navigating)
      : m_hWndHost(host), m_navigating(std::move(navigating)) {}

  // Where the page shows once it has loaded, in the host's client coordinates.
  void SetPageRect(const BrowserRect& rect) { m_rcPage = rect; }

 protected:
  platform::Dialog* GetHostWindow() override { return m_hWndHost; }
  void OnDocumentComplete(const std::string& address) override;
  void OnBeforeNavigate2(const std::string& address, bool* cancel) override;

 private:
  void RunUpdateCheckHoldingInput();

  platform::Dialog* m_hWndHost;
  std::function<void(const std::string& address)> m_navigating;
  bool m_bUpdateChecked = false;
};
