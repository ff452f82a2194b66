/*
 * Turns a table entry into a rectangle: at width 1000 an offset of 349 gives left edge 651.
 */
#include "mainwindow/title_buttons.h"

GdkRectangle TitleButtonPlace(const TitleButtonSpec& button, int clientWidth) {
  return {clientWidth - button.fromRight, button.top, button.width, button.height};
}

GdkRectangle TitleButtonPlace(TitleButton button, int clientWidth) {
  for (const TitleButtonSpec& spec : kTitleButtons) {
    if (spec.id == button) return TitleButtonPlace(spec, clientWidth);
  }
  // An id missing from the table gets an empty rectangle.
  return {0, 0, 0, 0};
}
