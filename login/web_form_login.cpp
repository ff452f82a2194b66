#include "login/web_form_login.h"

#include <gtk/gtk.h>

#include "login/background_update_check.h"
#include "login/update_progress_bar.h"
#include "platform/process.h"
#include "platform/window/dialog.h"

std::string g_strNavigateUrl;

namespace {

// Below the middle of the page's place, where the login form will show.
constexpr int kProgressBarBottomGap = 24;

}  // namespace

bool CarriesLoginMarker(const std::string& address) { return address.find("play_gamecode") != std::string::npos; }

bool IsGameAddress(const std::string& address) {
  const bool web = g_ascii_strncasecmp(address.c_str(), "http://", 7) == 0 ||
                   g_ascii_strncasecmp(address.c_str(), "https://", 8) == 0;
  return web && CarriesLoginMarker(address);
}

void WebFormLogin::OnDocumentComplete(const std::string&) {
  if (!m_bUpdateChecked) {
    // Set first: documents that complete while the check runs start no other.
    m_bUpdateChecked = true;
    RunUpdateCheckHoldingInput();
  }
  SetObjectRect(m_rcPage);
}

void WebFormLogin::RunUpdateCheckHoldingInput() {
  // The page takes no input until the check is over: a login typed now could be cut off by the
  // hand-over to a new build.
  GtkWidget* page = GetIEServerWindow();
  if (page != nullptr) gtk_widget_set_sensitive(page, FALSE);
  std::optional<UpdateProgressBar> progressBar;
  if (m_hWndHost != nullptr) {
    const GdkRectangle place{
        m_rcPage.left + (m_rcPage.Width() - UpdateProgressBar::kWidth) / 2,
        m_rcPage.bottom - UpdateProgressBar::kHeight - kProgressBarBottomGap,
        UpdateProgressBar::kWidth, UpdateProgressBar::kHeight};
    progressBar.emplace(*m_hWndHost, place);
  }
  const UpdateOutcome outcome = RunUpdateCheckBesideUi([&](std::int64_t received, std::int64_t total) {
    if (progressBar) progressBar->SetProgress(received, total);
  });
  // The new build is to replace the installed file: the launcher ends at once.
  if (outcome == UpdateOutcome::kNewBuildStarted) platform::ExitProcessNow();
  progressBar.reset();
  if (page != nullptr) gtk_widget_set_sensitive(page, TRUE);
}

void WebFormLogin::OnBeforeNavigate2(const std::string& address, bool* cancel) {
  // The game address is the login's result, not a page for the login browser.
  if (CarriesLoginMarker(address)) *cancel = true;
  if (m_hWndHost == nullptr) return;
  g_strNavigateUrl = address;
  m_navigating(address);
}
