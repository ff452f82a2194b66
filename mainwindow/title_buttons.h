#pragma once
// The nine buttons of the main window's title strip, described once: what each is, its pictures
// (normal, hover, pressed PNG resources), its tooltip and its place. The strip makes and lays out
// its buttons from this table. Every button hangs from the right edge, so the row keeps its shape
// at any width; maximise and restore share one place, and only one of them shows.

#include <array>
#include <cstdint>
#include <gdk/gdk.h>

enum class TitleButton { kCleanCache, kRefresh, kFullScreen, kBossKey, kSelectServer, kMinimize, kRestore, kMaximize, kClose };

struct TitleButtonSpec {
  TitleButton id;
  std::uint32_t normalPng;
  std::uint32_t hoverPng;
  std::uint32_t pressedPng;
  const char* tooltip;  // nullptr: none
  int fromRight;        // the left edge, this far left of the client area's right edge
  int top;
  int width;
  int height;
};

// From the lowest to the topmost: a button made later lies above one made earlier, and some
// places overlap by a few pixels.
inline constexpr std::array<TitleButtonSpec, 9> kTitleButtons{{
    {TitleButton::kCleanCache, 252, 253, 261, "清除缓存", 349, 3, 85, 24},
    {TitleButton::kRefresh, 226, 219, 236, "刷新", 428, 3, 78, 24},
    {TitleButton::kFullScreen, 224, 214, 234, "全屏/取消全屏（快捷键F11）", 172, 3, 85, 24},
    {TitleButton::kBossKey, 223, 215, 233, "老板键（快捷键F10）", 270, 3, 97, 24},
    {TitleButton::kSelectServer, 211, 212, 231, "选择新的服务器", 488, 3, 59, 24},
    {TitleButton::kMinimize, 209, 210, 230, nullptr, 86, 3, 28, 26},
    {TitleButton::kRestore, 221, 217, 229, nullptr, 57, 3, 28, 26},
    {TitleButton::kMaximize, 220, 213, 228, nullptr, 57, 3, 28, 26},
    {TitleButton::kClose, 207, 208, 227, nullptr, 28, 3, 28, 26},
}};

// Height of the strip the buttons sit on; the game window is kept below it outside fullscreen.
inline constexpr int kTitleStripHeight = 30;

// Where `button` sits in a client area `clientWidth` pixels wide.
GdkRectangle TitleButtonPlace(const TitleButtonSpec& button, int clientWidth);
GdkRectangle TitleButtonPlace(TitleButton button, int clientWidth);
