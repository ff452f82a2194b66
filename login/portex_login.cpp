/*
 * Shows the panel picture as the window itself and keeps the login popup attached to it. OnCreate
 * builds the window first, connects the GTK signals, then makes the popup and calls
 * InstallForUser. From then on the signal handlers pass moves, minimising, focus and hiding on to
 * the popup. They share m_pPopup, which is null before the popup is made and again during
 * destruction, so each handler tests it.
 */
#include "login/portex_login.h"

#include "base/string_ids.h"
#include "install/install_for_user.h"
#include "login/close_prompt.h"
#include "login/login_popup_dlg.h"
#include "platform/own_resources.h"
#include "skin/png_image.h"

namespace {
constexpr std::uint32_t kPanelPicture = 319;
}  // namespace

CPortexLogin::CPortexLogin()
    : Dialog(nullptr, platform::WindowStyle{.perPixelAlpha = true, .dragByBackground = true}) {}

CPortexLogin::~CPortexLogin() {
  // The popup is owned by this window and leaves first.
  m_pPopup.reset();
  // Handlers that run while the window goes find m_pPopup already null and leave the popup alone.
  Destroy();
}

void CPortexLogin::OnCreate() {
  SetTitle(platform::LoadResourceString(string_id::kWindowTitle));
  m_pBackImage = LoadPngImage(kPanelPicture, ScaleFactor());
  // The window takes the picture's size and shape.
  if (m_pBackImage) ShowLayeredPicture(m_pBackImage.get());
  Center();

  GtkWidget* window = GTK_WIDGET(gtkWindow());
  // Each handler gets this object as a raw pointer, so the window must not outlive it.
  g_signal_connect(window, "configure-event", G_CALLBACK(Moved), this);
  g_signal_connect(window, "window-state-event", G_CALLBACK(StateChanged), this);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(Focused), this);
  g_signal_connect(window, "hide", G_CALLBACK(Hidden), this);

  m_pPopup = std::make_unique<CLoginPopupDlg>(this);
  m_pPopup->Create();
  m_pPopup->FollowPanel();

  InstallForUser();
}

void CPortexLogin::OnCloseAsked() { ShowClosePrompt(this); }

gboolean CPortexLogin::Moved(GtkWidget*, GdkEventConfigure*, CPortexLogin* self) {
  if (self->m_pPopup) self->m_pPopup->FollowPanel();
  // FALSE lets GTK carry on with its other handlers for the event.
  return FALSE;
}

gboolean CPortexLogin::StateChanged(GtkWidget*, GdkEventWindowState* event, CPortexLogin* self) {
  // This event also reports changes such as maximising or focus; only a change of the iconified
  // bit matters to the popup.
  if (!self->m_pPopup || (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) == 0) return FALSE;
  if ((event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0) {
    self->m_pPopup->Hide();
  } else {
    // On restoring, FollowPanel is the only call made to bring the popup back.
    self->m_pPopup->FollowPanel();
  }
  return FALSE;
}

gboolean CPortexLogin::Focused(GtkWidget*, GdkEventFocus*, CPortexLogin* self) {
  // The panel takes no keys: they are for the page in the popup.
  if (self->m_pPopup && self->m_pPopup->IsVisible()) gtk_window_present(self->m_pPopup->gtkWindow());
  return FALSE;
}

void CPortexLogin::Hidden(GtkWidget*, CPortexLogin* self) {
  if (self->m_pPopup) self->m_pPopup->Hide();
}
