// The main window's two system-wide hotkeys: the boss key hides and shows the launcher, the
// fullscreen key toggles fullscreen while the launcher is in front.
#include "base/settings.h"
#include "platform/window/foreground_window.h"
#include "mainwindow/hotkey_parser.h"
#include "mainwindow/portex_zv_dlg.h"

namespace {

struct HotKeySetting {
  int id;
  const char* key;
};

constexpr HotKeySetting kHotKeySettings[] = {
    {kBossKeyHotKey, "screentoggle"},
    {kFullScreenHotKey, "fullscreen"},
};

}  // namespace

void CPortex_ZVDlg::SetupHotKeys() {
  m_pHotKeys = std::make_unique<platform::GlobalHotkeys>([this](int id) { OnHotKey(id); });
  const CHotKeyParser parser;
  for (const HotKeySetting& setting : kHotKeySettings) {
    // A missing key counts as an empty one: no hotkey, rather than the bare "0" key grabbed for
    // the whole desktop.
    const std::string value = ReadSetting("Setting", setting.key, "");
    if (value.empty()) continue;
    m_pHotKeys->Unregister(setting.id);
    const ParsedHotKey parsed = parser.ParseHotKey(value);
    // A key outside the table (key code 0) is refused by the registration itself.
    m_pHotKeys->Register(setting.id, parsed.modifiers, parsed.keyCode);
  }
}

void CPortex_ZVDlg::HideForBossKey() {
  const bool wayBack = m_trayIcon.IsEmbedded() || (m_pHotKeys && m_pHotKeys->IsRegistered(kBossKeyHotKey));
  if (wayBack) {
    Hide();
  } else {
    gtk_window_iconify(gtkWindow());
  }
}

void CPortex_ZVDlg::OnHotKey(int id) {
  if (id == kBossKeyHotKey) {
    switch (m_modes.BossKey(IsVisible())) {
      case WindowModes::BossKeyStep::BringBack:
        Show();
        gtk_window_deiconify(gtkWindow());
        ApplyModeChange(m_modes.maximizedMode() ? m_modes.MaximizeToWorkArea() : m_modes.RestoreNormal());
        gtk_window_present(gtkWindow());
        break;
      case WindowModes::BossKeyStep::Hide:
        HideForBossKey();
        break;
      case WindowModes::BossKeyStep::Show:
        Show();
        break;
    }
    return;
  }
  if (id == kFullScreenHotKey && platform::IsForegroundWindow(gtkWindow())) {
    if (m_modes.fullScreen()) {
      LeaveFullScreen(false);
    } else {
      EnterFullScreen(false);
    }
  }
}
