/*
 * Computes the buttons' places by subtracting each fixed offset from the client width: at 1000
 * pixels the close button runs from 972 to 1000.
 */
#include "mainwindow/title_bar_layout.h"

std::array<TitleButtonPlace, 9> TitleButtonPlaces(int clientWidth) {
  const int w = clientWidth;
  using namespace title_button;
  return {{
      {kClose, w - 28, 3, 28, 26},
      {kMaximize, w - 57, 3, 28, 26},
      {kRestore, w - 57, 3, 28, 26},
      {kMinimize, w - 86, 3, 28, 26},
      {kFullScreen, w - 172, 3, 85, 24},
      {kBossKey, w - 270, 3, 97, 24},
      {kCleanCache, w - 349, 3, 85, 24},
      {kRefresh, w - 428, 3, 78, 24},
      {kSelectServer, w - 488, 3, 59, 24},
  }};
}
