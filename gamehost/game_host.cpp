#include "gamehost/game_host.h"

#include <csignal>
#include <glib-unix.h>

#include "gamehost/game_wnd_dlg.h"

bool StartGameHost(std::int32_t frameWindow, const std::string& gameUrl) {
  // Window ids travel as signed 32-bit numbers.
  const auto frame = static_cast<platform::WindowHandle>(static_cast<std::uint32_t>(frameWindow));
  if (!platform::WindowExists(frame)) return false;
  // Lives until the process ends.
  static CGameWndDlg* window = new CGameWndDlg(frame, gameUrl);
  if (!window->Create()) return false;
  // The desktop session ending closes the game as the launcher would, so the web session ends
  // normally and writes out what the game saved.
  for (const int request : {SIGTERM, SIGHUP}) {
    g_unix_signal_add(
        request,
        [](gpointer) -> gboolean {
          window->HandleMessage(platform::WM_CLOSE, 0, 0);
          return G_SOURCE_CONTINUE;
        },
        nullptr);
  }
  window->Show();
  return !window->closeRequested();
}
