/*
 * Turns plain calls into numbered window messages and back, so that two processes can steer each
 * other's windows. The sending calls pack flags and handles into the two message numbers; the
 * accepting calls register handlers that unpack them and run the functions given. Posted messages
 * bring no answer back, while sent ones hold the caller until the other window has replied. No
 * state is kept here: the functions live on inside the registered handlers.
 */
#include "base/game_window_messages.h"

#include <chrono>
#include <cstdint>
#include <thread>

namespace {

// Let the game host end before the launcher goes on.
constexpr auto kGameCloseGrace = std::chrono::milliseconds(50);

// Handles travel as 32-bit values.
platform::WindowHandle HandleFrom(long value) {
  // Cutting to 32 unsigned bits first undoes a sign extension: a long of -2147483647 becomes
  // 0x80000001, not a huge 64-bit handle.
  return static_cast<platform::WindowHandle>(static_cast<std::uint32_t>(value));
}

}  // namespace

void ReloadGame(platform::WindowHandle gameWindow) { platform::PostMessage(gameWindow, WM_GAMEWND_RELOAD, 0, 0); }

void FitGame(platform::WindowHandle gameWindow, bool fillWindow) {
  platform::SendMessage(gameWindow, WM_GAMEWND_RESIZE, fillWindow ? 1 : 0, 0);
}

bool ClearGameCaches(platform::WindowHandle gameWindow) {
  // Exactly 1 counts as success; 0 or another answer reads as false.
  return platform::SendMessage(gameWindow, WM_GAMEWND_CLEAR_CACHES, 0, 0) == 1;
}

void CloseGame(platform::WindowHandle gameWindow) {
  platform::SendMessage(gameWindow, platform::WM_CLOSE, 0, 0);
  std::this_thread::sleep_for(kGameCloseGrace);
}

void AcceptAsMainWindow(platform::Dialog& mainWindow,
                        std::function<void(platform::WindowHandle gameWindow)> announced) {
  mainWindow.AcceptFromOtherProcesses(WM_GAMEWND_ATTACHED, [announced = std::move(announced)](long wParam, long) {
    announced(HandleFrom(wParam));
    return 0L;
  });
}

void AcceptPageFullScreen(platform::Dialog& mainWindow,
                          std::function<void(platform::WindowHandle gameWindow, bool entered)> changed) {
  mainWindow.AcceptFromOtherProcesses(WM_GAMEWND_FULLSCREEN,
                                      [changed = std::move(changed)](long wParam, long lParam) {
                                        // The handle is in lParam here because wParam holds the
                                        // flag; WM_GAMEWND_ATTACHED carries it in wParam.
                                        changed(HandleFrom(lParam), wParam != 0);
                                        return 0L;
                                      });
}

void ReportPageFullScreen(platform::WindowHandle mainWindow, platform::WindowHandle gameWindow, bool entered) {
  platform::PostMessage(mainWindow, WM_GAMEWND_FULLSCREEN, entered ? 1 : 0, static_cast<long>(gameWindow));
}

void AnnounceGameWindow(platform::WindowHandle mainWindow, platform::WindowHandle gameWindow) {
  platform::PostMessage(mainWindow, WM_GAMEWND_ATTACHED, static_cast<long>(gameWindow), 0);
}

void AcceptAsGameWindow(platform::Dialog& gameWindow, GameWindowCalls calls) {
  // Each handler owns its function and calls it unchecked, so all the members must be set: an
  // empty std::function throws when called.
  gameWindow.AcceptFromOtherProcesses(WM_GAMEWND_RELOAD, [reload = std::move(calls.reload)](long, long) {
    reload();
    return 0L;
  });
  gameWindow.AcceptFromOtherProcesses(WM_GAMEWND_RESIZE, [fit = std::move(calls.fit)](long wParam, long) {
    fit(wParam != 0);
    return 0L;
  });
  gameWindow.AcceptFromOtherProcesses(WM_GAMEWND_CLEAR_CACHES,
                                      [clearCaches = std::move(calls.clearCaches)](long, long) {
                                        return clearCaches() ? 1L : 0L;
                                      });
  gameWindow.AcceptFromOtherProcesses(platform::WM_CLOSE, [close = std::move(calls.close)](long, long) {
    close();
    return 0L;
  });
}
