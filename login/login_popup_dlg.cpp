#include "login/login_popup_dlg.h"

#include "base/string_ids.h"
#include "login/close_prompt.h"
#include "login/machine_identifier.h"
#include "login/portex_login.h"
#include "platform/own_resources.h"
#include "skin/png_image.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 800;
// The login page's place: the client area less these margins.
constexpr int kPageLeft = 337;
constexpr int kPageTop = 175;
constexpr int kPageRightMargin = 277;
constexpr int kPageBottomMargin = 99;

constexpr GdkRectangle kMinimizePlace{1325, 171, 24, 24};
constexpr std::uint32_t kMinimizeImages[] = {320, 321, 322};
constexpr GdkRectangle kClosePlace{1349, 153, 28, 28};
constexpr std::uint32_t kCloseImages[] = {323, 324, 325};

constexpr std::uint32_t kBackgroundBitmap = 318;
constexpr std::uint32_t kKeyColour = 0x00FF00;

bool IsClipboardOrSelectAllLetter(guint keyval) {
  switch (gdk_keyval_to_lower(keyval)) {
    case GDK_KEY_a:
    case GDK_KEY_c:
    case GDK_KEY_v:
    case GDK_KEY_x:
      return true;
    default:
      return false;
  }
}

}  // namespace

CLoginPopupDlg::CLoginPopupDlg(platform::Dialog* parent)
    : Dialog(parent), m_pPanel(dynamic_cast<CPortexLogin*>(parent)) {}

CLoginPopupDlg::~CLoginPopupDlg() {
  // The browser leaves before the window that holds it.
  m_pBrowser.reset();
  Destroy();
  if (m_pWindowGroup != nullptr) g_object_unref(m_pWindowGroup);
}

void CLoginPopupDlg::OnCreate() {
  SetPlacement({0, 0, kWidth, kHeight});
  SetColorKey(kKeyColour);
  // Only the panel stands for the login screen in task lists.
  gtk_window_set_skip_taskbar_hint(gtkWindow(), TRUE);
  gtk_window_set_skip_pager_hint(gtkWindow(), TRUE);
  // The panel runs modally; the popup is its input, so the panel's modality must not take it.
  // Windows that the popup owns (the close prompt) join this group and are modal over it.
  m_pWindowGroup = gtk_window_group_new();
  gtk_window_group_add_window(m_pWindowGroup, gtkWindow());

  const int width = Width();
  const int height = Height();
  m_pBrowser = std::make_unique<WebFormLogin>(this, [this](const std::string& address) { OnLoginNavigating(address); });
  m_pBrowser->InPlaceActivate();
  m_pBrowser->SetPageRect({kPageLeft, kPageTop, width - kPageRightMargin, height - kPageBottomMargin});
  std::string address = platform::LoadResourceString(string_id::kGamePageAddress);
  AppendMacSegment(address);
  m_pBrowser->Navigate(address);
  // Hidden until the page has loaded.
  m_pBrowser->SetObjectRect({});

  m_btnMinimize.Create(*this, [this] {
    if (m_pPanel != nullptr) gtk_window_iconify(m_pPanel->gtkWindow());
  });
  m_btnMinimize.SetPictures(kMinimizeImages[0], kMinimizeImages[1], kMinimizeImages[2]);
  m_btnMinimize.SetPlacement(kMinimizePlace);
  m_btnClose.Create(*this, [this] { ShowClosePrompt(this); });
  m_btnClose.SetPictures(kCloseImages[0], kCloseImages[1], kCloseImages[2]);
  m_btnClose.SetPlacement(kClosePlace);

  m_brBackground = LoadBitmapImage(kBackgroundBitmap, ScaleFactor());
  g_signal_connect(gtkWindow(), "configure-event", G_CALLBACK(Configured), this);
}

void CLoginPopupDlg::FollowPanel() {
  if (handle() == 0 || m_pPanel == nullptr) return;
  const GdkRectangle panel = m_pPanel->Placement();
  m_ptFollowed = {panel.x, panel.y};
  SetPosition(panel.x, panel.y);
  // Only when needed: a resize has the window laid out again, on every step of a drag.
  if (Width() != kWidth || Height() != kHeight) SetSize(kWidth, kHeight);
  // A configure that arrives after the panel was minimised must not bring the popup back alone.
  GdkWindow* panelWindow = gtk_widget_get_window(GTK_WIDGET(m_pPanel->gtkWindow()));
  if (panelWindow != nullptr && (gdk_window_get_state(panelWindow) & GDK_WINDOW_STATE_ICONIFIED) != 0) return;
  if (!IsVisible()) Show();
  // Window managers keep an owned window above its owner; without one it is done here.
  if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(gtkWindow()))) gdk_window_raise(window);
}

gboolean CLoginPopupDlg::Configured(GtkWidget*, GdkEventConfigure*, CLoginPopupDlg* self) {
  // A window manager can move the panel's frame without telling the panel (it settles the frame's
  // place after the panel's own configure), so the popup looks at the panel again whenever it is
  // configured itself. Only a panel that moved since is followed: a manager that keeps the popup
  // elsewhere would otherwise be asked again and again.
  if (self->m_pPanel == nullptr || !self->m_pPanel->IsVisible()) return FALSE;
  const GdkRectangle panel = self->m_pPanel->Placement();
  if (panel.x != self->m_ptFollowed.x || panel.y != self->m_ptFollowed.y) self->FollowPanel();
  return FALSE;
}

void CLoginPopupDlg::OnPaint(cairo_t* cr) {
  if (m_brBackground) {
    cairo_set_source_surface(cr, m_brBackground.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_paint(cr);
  }
  // Under the browser: what the panel shows there. The browser covers it once it has drawn the
  // page; until then the window's shape must not lose the browser's place to the colour key.
  const BrowserRect browser = m_pBrowser ? m_pBrowser->objectRect() : BrowserRect{};
  if (m_pPanel == nullptr || browser.IsEmpty()) return;
  cairo_save(cr);
  cairo_rectangle(cr, browser.left, browser.top, browser.Width(), browser.Height());
  cairo_clip(cr);
  m_pPanel->PaintBackground(cr);
  cairo_restore(cr);
}

void CLoginPopupDlg::OnCloseAsked() { ShowClosePrompt(this); }

void CLoginPopupDlg::OnLoginNavigating(const std::string& address) {
  if (!IsGameAddress(address) || m_pPanel == nullptr) return;
  m_pPanel->EndModal(0);
  // Exactly as the browser reported it: nothing is decoded on the way to the game.
  m_pPanel->m_strGameUrl = address;
}

bool CLoginPopupDlg::OnKeyPress(const GdkEventKey& key) {
  switch (key.keyval) {
    case GDK_KEY_space:
    case GDK_KEY_Escape:
      // An input method composing in the page takes them first (Space commits a candidate, Escape
      // drops the composition); otherwise they never reach the page nor end anything.
      if (m_pBrowser) m_pBrowser->FilterComposingKey(key);
      return true;
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_ISO_Enter:
      return false;  // straight to the page
    case GDK_KEY_Tab:
    case GDK_KEY_ISO_Left_Tab:
    case GDK_KEY_KP_Tab:
      return ForwardToBrowser(key);
    default:
      if ((key.state & GDK_CONTROL_MASK) != 0 && IsClipboardOrSelectAllLetter(key.keyval)) {
        return ForwardToBrowser(key);
      }
      return false;
  }
}

bool CLoginPopupDlg::ForwardToBrowser(const GdkEventKey& key) {
  GtkWidget* content = m_pBrowser ? m_pBrowser->GetIEServerWindow() : nullptr;
  if (content == nullptr || !gtk_widget_get_mapped(content)) return false;
  // The focused browser gets the key before any key binding of the window.
  if (gtk_widget_is_focus(content)) return false;
  GdkEventKey copy = key;
  return gtk_widget_event(content, reinterpret_cast<GdkEvent*>(&copy)) == TRUE;
}
