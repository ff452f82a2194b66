#include "mainwindow/portex_zv_dlg.h"

#include <pango/pangocairo.h>

#include "base/string_ids.h"
#include "login/portex_login.h"
#include "mainwindow/cache_cleaning.h"
#include "mainwindow/icon_image.h"
#include "mainwindow/game_host_standby.h"
#include "mainwindow/game_launch.h"
#include "base/game_window_messages.h"
#include "mainwindow/server_name.h"
#include "mainwindow/title_bar_layout.h"
#include "platform/own_resources.h"
#include "platform/process.h"
#include "skin/offscreen_surface.h"
#include "skin/png_image.h"
#include "skin/skin_message_box.h"

namespace {

constexpr std::uint32_t kWindowIcon = 180;
constexpr std::uint32_t kTrayIcon = 273;
constexpr std::uint32_t kTitleLeftPng = 203;
constexpr std::uint32_t kTitleMiddlePng = 172;
constexpr std::uint32_t kTitleRightPng = 206;

constexpr int kNormalWidth = 1000;
constexpr int kNormalHeight = 700;

// The server name on the strip: "[ name ]" 5 pixels right of the logo piece.
constexpr const char* kServerNameFont = "微软雅黑";
constexpr int kServerNamePixels = 14;
constexpr double kServerNameRgb[] = {255 / 255.0, 243 / 255.0, 205 / 255.0};
constexpr int kServerNameGap = 5;
constexpr int kServerNameTop = 4;

// The game area while no game host shows: the title strip's dark ground and its text colour.
constexpr double kGameAreaRgb[] = {13 / 255.0, 16 / 255.0, 36 / 255.0};
constexpr int kNoticePixels = 18;
constexpr const char* kGameHostGoneText = "游戏进程已退出，点击刷新重新载入";

struct ButtonSkin {
  SkinButton CPortex_ZVDlg::*button;
  int id;
  std::uint32_t normal;
  std::uint32_t hover;
  std::uint32_t pressed;
  const char* toolTip;
};

// A text layout in the strip's font at `pixels`; the caller unrefs it.
PangoLayout* StripFontLayout(cairo_t* cr, int pixels) {
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* font = pango_font_description_new();
  pango_font_description_set_family(font, kServerNameFont);
  pango_font_description_set_absolute_size(font, pixels * PANGO_SCALE);
  pango_layout_set_font_description(layout, font);
  pango_font_description_free(font);
  return layout;
}

void SetWindowIcon(GtkWindow* window, std::uint32_t iconId) {
  if (const PixbufPtr icon = LoadIconImage(iconId)) gtk_window_set_icon(window, icon.get());
}

}  // namespace

CPortex_ZVDlg::CPortex_ZVDlg() = default;

CPortex_ZVDlg::~CPortex_ZVDlg() {
  m_trayIcon.Remove();
  m_pGameSocket.reset();
  if (GtkWidget* window = GTK_WIDGET(gtkWindow())) g_signal_handlers_disconnect_by_data(window, this);
}

void CPortex_ZVDlg::OnCreate() {
  SetTitle(platform::LoadResourceString(string_id::kWindowTitle));
  PlaceWindow({0, 0, kNormalWidth, kNormalHeight});

  {
    // Returns only after a successful login; its own close prompt ends the process.
    CPortexLogin login;
    login.RunModal();
    m_strGameUrl = login.m_strGameUrl;
  }
  m_strServerName = DeriveServerName(m_strGameUrl);

  m_trayIcon.Add(platform::LoadResourceString(string_id::kWindowTitle), kTrayIcon);
  SetWindowIcon(gtkWindow(), kWindowIcon);
  GdkGeometry minimum{};
  minimum.min_width = 400;
  minimum.min_height = 400;
  gtk_window_set_geometry_hints(gtkWindow(), nullptr, &minimum, GDK_HINT_MIN_SIZE);
  g_signal_connect(gtkWindow(), "window-state-event", G_CALLBACK(WindowStateChanged), this);
  g_signal_connect(gtkWindow(), "map-event", G_CALLBACK(Shown), this);

  // Ours as long as this object lives, also after the window is gone.
  m_pGameSocket = std::make_unique<platform::EmbeddingSocket>([this] {
    // The game host's window left the socket while the launcher goes on: the process has ended.
    if (!m_bEnding) OnGameHostGone();
  });
  PlaceChild(m_pGameSocket->widget(), {0, kTitleStripHeight, kNormalWidth, kNormalHeight - kTitleStripHeight});
  gtk_widget_show(m_pGameSocket->widget());
  // The game loads while this window finishes setting itself up. Its host's announcement, the one
  // message another process may send this window, finds the socket ready.
  AcceptAsMainWindow(*this, [this](platform::WindowHandle gameWindow) {
    // Only the game host this launcher started may take the place below the strip.
    if (IsOwnGameHostWindow(gameWindow)) {
      EmbedGameWindow(gameWindow);
    } else {
      platform::DebugTrace("A window of another program announced itself as the game; ignored.");
    }
  });
  LaunchGame(handle(), m_strGameUrl);

  CreateTitleButtons();
  ApplySkin();
  LoadTitleStrip();

  // The normal placement, to which a restore returns.
  Center();
  const GdkRectangle centred = Placement();
  PlaceWindow({centred.x, centred.y, kNormalWidth, kNormalHeight});

  MaximizeToWorkArea();
  m_pMenban = std::make_unique<BusyOverlay>(this);
  m_pMenban->Create();
  SetupHotKeys();
}

void CPortex_ZVDlg::CreateTitleButtons() {
  // In the order of TitleButtons(): a button made later lies above one made earlier.
  m_btnCleanCache.Create(*this, [this] { OnCleanCache(); });
  m_btnRefresh.Create(*this, [this] { OnRefreshGame(); });
  m_btnFullScreen.Create(*this, [this] { EnterFullScreen(true); });
  m_btnBossKey.Create(*this, [this] { HideForBossKey(); });
  m_btnSelectServer.Create(*this, [this] { OnSelectServer(); });
  m_btnMinimize.Create(*this, [this] { Minimize(); });
  m_btnRestore.Create(*this, [this] { RestoreNormal(); });
  m_btnMaximize.Create(*this, [this] { MaximizeToWorkArea(); });
  m_btnClose.Create(*this, [this] { OnCloseRequest(); });
}

void CPortex_ZVDlg::ApplySkin() {
  static const ButtonSkin kSkins[] = {
      {&CPortex_ZVDlg::m_btnClose, title_button::kClose, 207, 208, 227, nullptr},
      {&CPortex_ZVDlg::m_btnMaximize, title_button::kMaximize, 220, 213, 228, nullptr},
      {&CPortex_ZVDlg::m_btnRestore, title_button::kRestore, 221, 217, 229, nullptr},
      {&CPortex_ZVDlg::m_btnMinimize, title_button::kMinimize, 209, 210, 230, nullptr},
      {&CPortex_ZVDlg::m_btnSelectServer, title_button::kSelectServer, 211, 212, 231, "选择新的服务器"},
      {&CPortex_ZVDlg::m_btnBossKey, title_button::kBossKey, 223, 215, 233, "老板键（快捷键F10）"},
      {&CPortex_ZVDlg::m_btnFullScreen, title_button::kFullScreen, 224, 214, 234, "全屏/取消全屏（快捷键F11）"},
      {&CPortex_ZVDlg::m_btnRefresh, title_button::kRefresh, 226, 219, 236, "刷新"},
      {&CPortex_ZVDlg::m_btnCleanCache, title_button::kCleanCache, 252, 253, 261, "清除缓存"},
  };
  for (const ButtonSkin& skin : kSkins) (this->*skin.button).SetPictures(skin.normal, skin.hover, skin.pressed);
  for (const ButtonSkin& skin : kSkins) {
    if (skin.toolTip != nullptr) (this->*skin.button).SetTooltip(skin.toolTip);
  }
}

void CPortex_ZVDlg::LoadTitleStrip() {
  m_imgTitleLeft = LoadPngImage(kTitleLeftPng, ScaleFactor());
  m_imgTitleMiddle = LoadPngImage(kTitleMiddlePng, ScaleFactor());
  m_imgTitleRight = LoadPngImage(kTitleRightPng, ScaleFactor());
}

void CPortex_ZVDlg::OnPaint(cairo_t* cr) {
  if (m_imgTitleLeft && m_imgTitleMiddle && m_imgTitleRight && m_modes.titleButtonsShown()) DrawTitleStrip(cr);
  if (m_bGameHostGone) DrawGameHostGone(cr);
}

void CPortex_ZVDlg::DrawGameHostGone(cairo_t* cr) {
  const int top = m_modes.gameFillsWindow() ? 0 : kTitleStripHeight;
  const int width = m_rcWindow.width;
  const int height = m_rcWindow.height - top;
  cairo_save(cr);
  cairo_set_source_rgb(cr, kGameAreaRgb[0], kGameAreaRgb[1], kGameAreaRgb[2]);
  cairo_rectangle(cr, 0, top, width, height);
  cairo_fill(cr);
  PangoLayout* layout = StripFontLayout(cr, kNoticePixels);
  pango_layout_set_text(layout, kGameHostGoneText, -1);
  int textWidth = 0;
  int textHeight = 0;
  pango_layout_get_pixel_size(layout, &textWidth, &textHeight);
  cairo_set_source_rgb(cr, kServerNameRgb[0], kServerNameRgb[1], kServerNameRgb[2]);
  cairo_move_to(cr, (width - textWidth) / 2, top + (height - textHeight) / 2);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_restore(cr);
}

void CPortex_ZVDlg::DrawTitleStrip(cairo_t* target) {
  const int width = m_rcWindow.width;
  OffscreenSurface offscreen(target, {0, 0, width, kTitleStripHeight});
  cairo_t* cr = offscreen.cr();
  const int leftWidth = platform::PictureWidth(m_imgTitleLeft.get());
  const int rightWidth = platform::PictureWidth(m_imgTitleRight.get());
  const auto fill = [cr](cairo_surface_t* image, int x, int fillWidth, int fillHeight) {
    cairo_save(cr);
    cairo_set_source_surface(cr, image, x, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, x, 0, fillWidth, fillHeight);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  fill(m_imgTitleLeft.get(), 0, leftWidth, platform::PictureHeight(m_imgTitleLeft.get()));
  fill(m_imgTitleMiddle.get(), leftWidth, width - leftWidth - rightWidth,
       platform::PictureHeight(m_imgTitleMiddle.get()));
  fill(m_imgTitleRight.get(), width - rightWidth, rightWidth, platform::PictureHeight(m_imgTitleRight.get()));

  if (m_strServerName.empty()) return;
  PangoLayout* layout = StripFontLayout(cr, kServerNamePixels);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  pango_layout_context_changed(layout);
  const std::string text = "[ " + m_strServerName + " ]";
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, kServerNameRgb[0], kServerNameRgb[1], kServerNameRgb[2]);
  cairo_move_to(cr, leftWidth + kServerNameGap, kServerNameTop);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void CPortex_ZVDlg::EmbedGameWindow(platform::WindowHandle gameWindow) {
  m_hGameWnd = gameWindow;
  // From here the socket notices the game host's end.
  ForgetGameHostStandby();
  // One game window per main window: a later announcement only replaces the handle.
  if (m_pGameSocket->Embed(gameWindow)) m_pGameSocket->Focus();
}

gboolean CPortex_ZVDlg::Shown(GtkWidget* window, GdkEvent*, CPortex_ZVDlg*) {
  // A shown main window is the active one, also where no window manager activates new windows.
  gtk_window_present(GTK_WINDOW(window));
  return FALSE;
}

void CPortex_ZVDlg::OnGameHostGone() {
  // Its window is destroyed only with its process (a crash, a kill, or its own end).
  m_hGameWnd = 0;
  m_bGameHostGone = true;
  gtk_widget_hide(m_pGameSocket->widget());
  Repaint();
}

void CPortex_ZVDlg::RestartGameHost() {
  m_bGameHostGone = false;
  Repaint();
  gtk_widget_show(m_pGameSocket->widget());
  StartGameLaunchThread(handle(), m_strGameUrl);
}

bool CPortex_ZVDlg::GameHasFocus() const {
  return m_pGameSocket != nullptr && m_pGameSocket->HasFocus();
}

bool CPortex_ZVDlg::OnKeyPress(const GdkEventKey& key) {
  switch (key.keyval) {
    case GDK_KEY_Return:
    case GDK_KEY_KP_Enter:
    case GDK_KEY_Escape:
      // Straight to the focused window (the game), never to the dialog's own handling.
      return false;
    case GDK_KEY_F5:
      // Keys typed into the game belong to the game host, which reloads on F5 itself.
      if (GameHasFocus()) return false;
      // Only with the game host gone does the main window act on it.
      if (m_bGameHostGone) RestartGameHost();
      return true;
    default:
      return false;
  }
}

void CPortex_ZVDlg::OnCloseAsked() {
  OnCloseRequest();
  if (!m_bEnding) LeaveFullScreen(true);
}

void CPortex_ZVDlg::OnCloseRequest() {
  SkinMessageBox box(this);
  box.SetTexts("关闭提示", "是否退出《Veltrisk》登录器？");
  if (!box.Ask()) return;
  m_bEnding = true;
  if (m_trayIcon.IsAdded()) m_trayIcon.Remove();
  if (m_hGameWnd != 0) CloseGame(m_hGameWnd);
  EndModal(0);
}

void CPortex_ZVDlg::OnSelectServer() {
  SkinMessageBox box(this);
  box.SetTexts("选服", "是否退出当前区服，重新选择新区服？");
  if (!box.Ask()) return;
  m_bEnding = true;
  Hide();
  if (m_hGameWnd != 0) CloseGame(m_hGameWnd);
  // A fresh launcher: update check and login as at any start. Its start is not looked at.
  platform::StartProcess(platform::kRunningImagePath, platform::OwnExecutablePath());
  EndModal(0);
}

void CPortex_ZVDlg::OnCleanCache() {
  // Over the window as it is now, at the size the program gave it; a later move leaves it there.
  const GdkRectangle now = Placement();
  m_pMenban->ShowOver({now.x, now.y, m_rcWindow.width, m_rcWindow.height});
  StartCacheCleanThread(m_cacheCleaned.Caller());
}

void CPortex_ZVDlg::OnRefreshGame() {
  if (m_bGameHostGone) {
    RestartGameHost();
  } else if (m_hGameWnd != 0) {
    ReloadGame(m_hGameWnd);
  }
}
