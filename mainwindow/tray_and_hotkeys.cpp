/*
 * Ties the tray icon and the two hotkeys to the window's actions. The hotkey settings are read on
 * each RegisterHotkeys call, and HasWayBack asks for the state of icon and boss key at that
 * moment.
 */
#include "mainwindow/tray_and_hotkeys.h"

#include "base/settings.h"
#include "base/string_ids.h"
#include "mainwindow/hotkey_parser.h"
#include "platform/own_resources.h"
#include "platform/window/active_window.h"

namespace {

constexpr std::uint32_t kTrayIcon = 273;

// The hotkey setting `key` held with `pressed`, or nothing when the setting is missing or empty.
void Register(std::optional<platform::GlobalHotkey>& hotkey, const char* key, const std::function<void()>& pressed) {
  const std::string value = ReadSetting("Setting", key, "");
  if (value.empty()) return;
  hotkey.reset();
  const HotKey parsed = ParseHotKey(value);
  hotkey.emplace(parsed.modifiers, parsed.keysym, pressed);
}

}  // namespace

// trayIcon_ takes its menu from actions_, since the parameter has been moved from by then;
// actions_ must stay declared before trayIcon_ in the class.
TrayAndHotkeys::TrayAndHotkeys(platform::Dialog& window, Actions actions)
    : window_(window), actions_(std::move(actions)), trayIcon_(window, actions_.trayMenu) {}

void TrayAndHotkeys::AddTrayIcon() {
  trayIcon_.Add(platform::LoadResourceString(string_id::kWindowTitle), kTrayIcon);
}

void TrayAndHotkeys::RemoveTrayIcon() {
  if (trayIcon_.IsAdded()) trayIcon_.Remove();
}

void TrayAndHotkeys::RegisterHotkeys() {
  Register(bossKey_, "screentoggle", [this] { actions_.bossKey(); });
  Register(fullScreenKey_, "fullscreen", [this] {
    // The window is checked at each press, not when the key is registered.
    if (platform::IsActiveWindow(window_.gtkWindow())) actions_.fullScreenKey();
  });
}

bool TrayAndHotkeys::HasWayBack() const {
  return trayIcon_.IsEmbedded() || (bossKey_ && bossKey_->IsHeld() && platform::HotkeysReachTheWholeDesktop());
}
