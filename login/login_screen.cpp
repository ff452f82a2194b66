#include "login/login_screen.h"

#include "base/string_ids.h"
#include "login/close_prompt.h"
#include "login/login_browser.h"
#include "login/login_popup.h"
#include "login/machine_identifier.h"
#include "platform/own_resources.h"
#include "skin/png_image.h"
#include "skin/skin_message_box.h"

namespace {
constexpr std::uint32_t kPanelPicture = 319;
}  // namespace

std::unique_ptr<LoginBrowser> StartLoginPage(GameHostProcess& gameHost) {
  std::string address = platform::LoadResourceString(string_id::kGamePageAddress);
  AppendMacSegment(address);
  auto page = std::make_unique<LoginBrowser>(gameHost);
  page->Load(address);
  return page;
}

void DecodeLoginScreenPicturesAhead() {
  // The same scale as the windows': on X11 every monitor has the display's.
  GdkMonitor* monitor = gdk_display_get_monitor(gdk_display_get_default(), 0);
  // Without a first monitor the scale falls back to 1.
  const int scale = monitor != nullptr ? gdk_monitor_get_scale_factor(monitor) : 1;
  DecodePicturesAhead({{.kind = PictureToDecode::Kind::kPng, .id = kPanelPicture, .shapesAWindow = true},
                       {PictureToDecode::Kind::kBitmap, LoginPopup::kBackgroundBitmap}},
                      scale);
}

LoginResult RunLogin(std::unique_ptr<LoginBrowser> page, std::shared_future<void> installed) {
  LoginScreen screen(std::move(page), std::move(installed));
  return screen.Run();
}

LoginScreen::LoginScreen(std::unique_ptr<LoginBrowser> page, std::shared_future<void> installed)
    : Dialog(nullptr, platform::WindowStyle{.perPixelAlpha = true, .dragByBackground = true}),
      page_(std::move(page)),
      installed_(std::move(installed)) {}

LoginScreen::~LoginScreen() {
  // The popup is owned by this window and leaves first.
  popup_.reset();
  Destroy();
}

LoginResult LoginScreen::Run() {
  RunModal();
  return result_;
}

void LoginScreen::End(LoginResult result) {
  // The first end wins. If a login arrives while the quit question is open, its result is stored,
  // the question is declined and AskToQuit adds nothing.
  if (ended_) return;
  ended_ = true;
  // Stored before EndModal, because Run reads it once RunModal returns.
  result_ = std::move(result);
  // A question still open would hold the end back until it was answered.
  for (platform::Dialog* prompt : openPrompts_) prompt->EndModal(SkinMessageBox::kDeclined);
  EndModal(0);
}

void LoginScreen::AskToQuit(platform::Dialog& owner) {
  SkinMessageBox prompt(&owner);
  prompt.SetTexts(kClosePromptTitle, kClosePromptQuestion);
  // The prompt lives on this stack frame, so it is listed only while Ask runs. Nested questions
  // close innermost first, which pop_back relies on.
  openPrompts_.push_back(&prompt);
  const bool quit = prompt.Ask();
  openPrompts_.pop_back();
  if (quit) End({LoginEnd::kQuitAsked, {}});
}

void LoginScreen::OnCreate() {
  SetTitle(platform::LoadResourceString(string_id::kWindowTitle));
  panelPicture_ = LoadPngImage(kPanelPicture, ScaleFactor());
  // The window takes the picture's size and shape.
  if (panelPicture_) ShowLayeredPicture(panelPicture_.get());
  Center();

  GtkWidget* window = GTK_WIDGET(gtkWindow());
  // Connected before popup_ is set, and the destructor clears popup_ before Destroy, so each
  // handler tests it first.
  g_signal_connect(window, "map-event", G_CALLBACK(Mapped), this);
  g_signal_connect(window, "configure-event", G_CALLBACK(Moved), this);
  g_signal_connect(window, "window-state-event", G_CALLBACK(StateChanged), this);
  g_signal_connect(window, "focus-in-event", G_CALLBACK(Focused), this);
  g_signal_connect(window, "hide", G_CALLBACK(Hidden), this);

  // The page moves to the popup and page_ is empty from here on; installed_ is copied.
  popup_ = std::make_unique<LoginPopup>(*this, std::move(page_), installed_);
  popup_->Create();
  // Until the panel is mapped this only positions the popup; Mapped calls it again to show it.
  popup_->FollowPanel();
}

gboolean LoginScreen::Mapped(GtkWidget*, GdkEvent*, LoginScreen* self) {
  if (self->popup_) self->popup_->FollowPanel();
  return FALSE;
}

gboolean LoginScreen::Moved(GtkWidget*, GdkEventConfigure*, LoginScreen* self) {
  if (self->popup_) self->popup_->FollowPanel();
  return FALSE;
}

gboolean LoginScreen::StateChanged(GtkWidget*, GdkEventWindowState* event, LoginScreen* self) {
  // Only a change of the iconified bit matters; other state changes leave the popup alone.
  if (!self->popup_ || (event->changed_mask & GDK_WINDOW_STATE_ICONIFIED) == 0) return FALSE;
  if ((event->new_window_state & GDK_WINDOW_STATE_ICONIFIED) != 0) {
    self->popup_->Hide();
  } else {
    self->popup_->FollowPanel();
  }
  return FALSE;
}

gboolean LoginScreen::Focused(GtkWidget*, GdkEventFocus*, LoginScreen* self) {
  // The panel takes no keys: they are for the page in the popup.
  if (self->popup_ && self->popup_->IsVisible()) gtk_window_present(self->popup_->gtkWindow());
  return FALSE;
}

// The popup hides the panel when a login arrives during the update check; this takes the popup off
// the screen too, and End follows later.
void LoginScreen::Hidden(GtkWidget*, LoginScreen* self) {
  if (self->popup_) self->popup_->Hide();
}
