#include "mainwindow/game_host_standby.h"

#include <glib-unix.h>
#include <unistd.h>

#include "base/game_hand_over.h"
#include "platform/child_channel.h"

namespace {

struct Standby {
  platform::ProcessId process = 0;
  int channel = -1;  // the launcher's end; -1 when there is no standby
  bool addressSent = false;
  guint endWatch = 0;
  std::function<void()> startInstead;
};

Standby g_standby;

void Forget() {
  // The watch goes before the descriptor is closed, or the main loop would poll a closed number.
  // The reset puts the channel back to -1, so a second call does nothing.
  if (g_standby.endWatch != 0) g_source_remove(g_standby.endWatch);
  if (g_standby.channel >= 0) close(g_standby.channel);
  g_standby = {};
}

// The standby writes nothing: its end of the channel becoming readable is its end.
gboolean StandbyEnded(gint, GIOCondition, gpointer) {
  // Returning G_SOURCE_REMOVE ends this source; the cleared id keeps Forget() from removing it
  // too.
  g_standby.endWatch = 0;
  // Taken out before Forget() clears the record that holds it.
  const std::function<void()> startInstead = std::move(g_standby.startInstead);
  Forget();
  platform::DebugTrace("The standby game host ended before its window showed; the game host starts anew.");
  startInstead();
  return G_SOURCE_REMOVE;
}

// A game host that waits for its hand-over on the channel. It runs the launcher's own image, also
// after the file at its path was replaced.
platform::ChildWithChannel StartHandedOverGameHost() {
  const std::string commandLine = "\"" + platform::OwnExecutablePath() + "\" " + std::string(kStandbySwitch);
  return platform::StartProcessWithChannel(platform::kRunningImagePath, commandLine);
}

}  // namespace

void StartGameHostStandby() {
  const platform::ChildWithChannel child = StartHandedOverGameHost();
  if (child.process == 0) {
    platform::DebugTrace("The standby game host could not be started.");
    return;
  }
  g_standby.process = child.process;
  g_standby.channel = child.channel;
}

void LetGameHostStandbyBegin() {
  if (g_standby.channel >= 0 && !platform::SendOnChannel(g_standby.channel, kBeginRecord)) Forget();
}

void HandGameAddressToStandby(const std::string& gameUrl) {
  if (g_standby.channel < 0 || g_standby.addressSent) return;
  if (!platform::SendOnChannel(g_standby.channel, FormatGameAddressRecord(gameUrl))) {
    Forget();
    return;
  }
  g_standby.addressSent = true;
}

platform::ProcessId HandGameToStandby(platform::WindowHandle frameWindow, std::function<void()> startInstead) {
  // A watch already set means the standby was handed a window before.
  if (g_standby.channel < 0 || !g_standby.addressSent || g_standby.endWatch != 0) return 0;
  if (!platform::SendOnChannel(g_standby.channel, FormatFrameWindowRecord(frameWindow))) {
    Forget();
    return 0;
  }
  g_standby.startInstead = std::move(startInstead);
  g_standby.endWatch = g_unix_fd_add(g_standby.channel, G_IO_IN, StandbyEnded, nullptr);
  return g_standby.process;
}

void ForgetGameHostStandby() { Forget(); }

platform::ProcessId StartGameHostWithGame(platform::WindowHandle frameWindow, const std::string& gameUrl) {
  const platform::ChildWithChannel child = StartHandedOverGameHost();
  if (child.process == 0) return 0;
  const bool handed = platform::SendOnChannel(
      child.channel, std::string(kBeginRecord) + FormatGameAddressRecord(gameUrl) + FormatFrameWindowRecord(frameWindow));
  // The records wait in the stream for the game host, which needs nothing more of the channel: from
  // here its watch is on the main window (gamehost/frame_watcher.h).
  close(child.channel);
  return handed ? child.process : 0;
}
