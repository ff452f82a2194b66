#include "gamehost/game_host.h"

#include "gamehost/game_wnd_dlg.h"

bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl) {
  // Window ids travel as signed 32-bit numbers.
  const auto frame = static_cast<platform::WindowHandle>(static_cast<std::uint32_t>(frameWindow));
  if (!platform::WindowExists(frame)) return false;
  // Lives until the process ends.
  static CGameWndDlg* window = new CGameWndDlg(frame, gameUrl);
  if (!window->Create()) return false;
  window->Show();
  return !window->closeRequested();
}
