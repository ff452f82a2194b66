#pragma once
// The nine title-bar buttons of the main window: their control ids and where they sit for a
// given client width. Every button hangs from the right edge, so the row keeps its shape at any
// width.

#include <array>

namespace title_button {
inline constexpr int kClose = 1001;
inline constexpr int kRestore = 1002;
inline constexpr int kMinimize = 1003;
inline constexpr int kFullScreen = 1004;
inline constexpr int kBossKey = 1005;
inline constexpr int kSelectServer = 1007;
inline constexpr int kMaximize = 1008;
inline constexpr int kRefresh = 1021;
inline constexpr int kCleanCache = 1030;
}  // namespace title_button

// Height of the strip the buttons sit on; the game window is kept below it outside fullscreen.
inline constexpr int kTitleStripHeight = 30;

struct TitleButtonPlace {
  int id;
  int left;
  int top;
  int width;
  int height;
};

// Every button's place for a client area `clientWidth` pixels wide (maximise and restore share
// one place).
std::array<TitleButtonPlace, 9> TitleButtonPlaces(int clientWidth);
