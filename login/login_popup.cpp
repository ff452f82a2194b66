#include "login/login_popup.h"

#include "base/string_ids.h"
#include "login/login_screen.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "skin/png_image.h"

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 800;
// The login page's place: the client area less these margins (left, top, right, bottom).
constexpr GdkRectangle kPagePlace{337, 175, kWidth - 337 - 277, kHeight - 175 - 99};
// The update's progress bar: centred under the page's place, below the panel's frame, so that it
// covers nothing of the page while the player logs in. The popup's window reaches there; the
// panel's picture ends above.
constexpr int kPanelFrameBottom = 729;
constexpr int kProgressBarGap = 11;
constexpr GdkRectangle kProgressBarPlace{kPagePlace.x + (kPagePlace.width - UpdateProgressBar::kWidth) / 2,
                                         kPanelFrameBottom + kProgressBarGap, UpdateProgressBar::kWidth,
                                         UpdateProgressBar::kHeight};
static_assert(kProgressBarPlace.y + kProgressBarPlace.height <= kHeight);

constexpr GdkRectangle kMinimizePlace{1325, 171, 24, 24};
constexpr std::uint32_t kMinimizeImages[] = {320, 321, 322};
constexpr GdkRectangle kClosePlace{1349, 153, 28, 28};
constexpr std::uint32_t kCloseImages[] = {323, 324, 325};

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

LoginPopup::LoginPopup(LoginScreen& panel, std::unique_ptr<LoginBrowser> browser,
                       std::shared_future<void> installed)
    : Dialog(&panel), panel_(panel), browser_(std::move(browser)), installed_(std::move(installed)) {}

LoginPopup::~LoginPopup() {
  // The browser leaves before the window that holds it.
  progressBar_.reset();
  browser_.reset();
  Destroy();
  if (windowGroup_ != nullptr) g_object_unref(windowGroup_);
}

void LoginPopup::OnCreate() {
  SetPlacement({0, 0, kWidth, kHeight});
  SetColorKey(kKeyColour);
  // Only the panel stands for the login screen in task lists.
  gtk_window_set_skip_taskbar_hint(gtkWindow(), TRUE);
  gtk_window_set_skip_pager_hint(gtkWindow(), TRUE);
  // The panel runs modally; the popup is its input, so the panel's modality must not take it.
  // Windows that the popup owns (the close prompt) join this group and are modal over it.
  windowGroup_ = gtk_window_group_new();
  gtk_window_group_add_window(windowGroup_, gtkWindow());

  // Hidden until the page has loaded.
  browser_->Attach(*this, {.documentLoaded = [this](const std::string&) { OnDocumentLoaded(); },
                           .loggedIn = [this](const std::string& address) { OnLoggedIn(address); }});

  minimize_.Create(*this, [this] { gtk_window_iconify(panel_.gtkWindow()); });
  minimize_.SetPictures(kMinimizeImages[0], kMinimizeImages[1], kMinimizeImages[2]);
  minimize_.SetPlacement(kMinimizePlace);
  close_.Create(*this, [this] { panel_.AskToQuit(*this); });
  close_.SetPictures(kCloseImages[0], kCloseImages[1], kCloseImages[2]);
  close_.SetPlacement(kClosePlace);

  background_ = LoadBitmapImage(kBackgroundBitmap, ScaleFactor());
  g_signal_connect(gtkWindow(), "configure-event", G_CALLBACK(Configured), this);
}

void LoginPopup::OnDocumentLoaded() {
  // The first document starts the check, which runs beside the page.
  if (!updateCheckStarted_) StartUpdateCheck();
  browser_->Place(kPagePlace);
}

void LoginPopup::StartUpdateCheck() {
  updateCheckStarted_ = true;
  progressBar_.emplace(*this, kProgressBarPlace);
  updateCheck_ = std::make_unique<BackgroundUpdateCheck>(
      installed_, [this](std::int64_t received, std::int64_t total) { progressBar_->SetProgress(received, total); },
      [this](UpdateOutcome outcome) { OnUpdateChecked(outcome); });
}

void LoginPopup::OnUpdateChecked(UpdateOutcome outcome) {
  updateCheck_.reset();
  // The new build is to replace the installed file: the launcher ends at once.
  if (outcome == UpdateOutcome::kNewBuildStarted) {
    panel_.End({LoginEnd::kNewBuildStarted, {}});
    return;
  }
  progressBar_.reset();
  if (gameAddress_) panel_.End({LoginEnd::kLoggedIn, *gameAddress_});
}

void LoginPopup::OnLoggedIn(const std::string& gameAddress) {
  if (!updateCheck_) {
    panel_.End({LoginEnd::kLoggedIn, gameAddress});
    return;
  }
  // The screen goes at once. The check is dropped: it starts no new build that would end the
  // game, and its outcome, which ends the login, follows within about a second. One that has begun
  // to start its new build hands over instead.
  if (gameAddress_) return;
  gameAddress_ = gameAddress;
  panel_.Hide();
  if (!updateCheck_->Drop()) platform::DebugTrace("veltrisk: the login ended as the update check started its new build");
}

void LoginPopup::FollowPanel() {
  if (handle() == 0) return;
  const GdkRectangle panel = panel_.Placement();
  followed_ = {panel.x, panel.y};
  SetPosition(panel.x, panel.y);
  // Only when needed: a resize has the window laid out again, on every step of a drag.
  if (Width() != kWidth || Height() != kHeight) SetSize(kWidth, kHeight);
  // A configure that arrives after the panel was minimised must not bring the popup back alone.
  GdkWindow* panelWindow = gtk_widget_get_window(GTK_WIDGET(panel_.gtkWindow()));
  if (panelWindow != nullptr && (gdk_window_get_state(panelWindow) & GDK_WINDOW_STATE_ICONIFIED) != 0) return;
  // Shown once the panel is: a window manager that stacks windows in the order they come (weston's
  // for X11 windows, which ignores raises) keeps the popup, the panel's input, on top of it.
  if (!gtk_widget_get_mapped(GTK_WIDGET(panel_.gtkWindow()))) return;
  if (!IsVisible()) Show();
  // Window managers keep an owned window above its owner; without one it is done here.
  if (GdkWindow* window = gtk_widget_get_window(GTK_WIDGET(gtkWindow()))) gdk_window_raise(window);
}

gboolean LoginPopup::Configured(GtkWidget*, GdkEventConfigure*, LoginPopup* self) {
  // A window manager can move the panel's frame without telling the panel (it settles the frame's
  // place after the panel's own configure), so the popup looks at the panel again whenever it is
  // configured itself. Only a panel that moved since is followed: a manager that keeps the popup
  // elsewhere would otherwise be asked again and again.
  if (!self->panel_.IsVisible()) return FALSE;
  const GdkRectangle panel = self->panel_.Placement();
  if (panel.x != self->followed_.x || panel.y != self->followed_.y) self->FollowPanel();
  return FALSE;
}

void LoginPopup::OnPaint(cairo_t* cr) {
  if (background_) {
    cairo_set_source_surface(cr, background_.get(), 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_paint(cr);
  }
  // Under the browser: what the panel shows there. The browser covers it once it has drawn the
  // page; until then the window's shape must not lose the browser's place to the colour key.
  const GdkRectangle browser = browser_ ? browser_->place() : GdkRectangle{0, 0, 0, 0};
  if (browser.width <= 0 || browser.height <= 0) return;
  cairo_save(cr);
  cairo_rectangle(cr, browser.x, browser.y, browser.width, browser.height);
  cairo_clip(cr);
  panel_.PaintBackground(cr);
  cairo_restore(cr);
}

void LoginPopup::OnCloseAsked() { panel_.AskToQuit(*this); }

bool LoginPopup::OnKeyPress(const GdkEventKey& key) {
  switch (key.keyval) {
    case GDK_KEY_space:
    case GDK_KEY_Escape:
      // The page's window takes them only while an input method composes in the page (Space
      // commits a candidate, Escape drops the composition); nothing here takes them.
      if (browser_ && browser_->widget() != nullptr && gtk_widget_is_focus(browser_->widget())) return false;
      ForwardToBrowser(key);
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

bool LoginPopup::ForwardToBrowser(const GdkEventKey& key) {
  GtkWidget* content = browser_ ? browser_->widget() : nullptr;
  if (content == nullptr || !gtk_widget_get_mapped(content)) return false;
  // The focused browser gets the key before any key binding of the window.
  if (gtk_widget_is_focus(content)) return false;
  GdkEventKey copy = key;
  return gtk_widget_event(content, reinterpret_cast<GdkEvent*>(&copy)) == TRUE;
}
