// The login screen: the 1600 x 800 panel picture with alpha, the key-colour bitmap of the popup laid
// over it, and the popup's minimise and close buttons.
#pragma once

#include <cairo.h>

#include "button_state.h"

struct PixelRect {
  int x, y, width, height;
};

namespace login_layout {
constexpr int kPanelWidth = 1600;
constexpr int kPanelHeight = 800;
// Where the popup shows the login page, and its two buttons, in panel coordinates.
constexpr PixelRect kPage{337, 175, 986, 526};
constexpr PixelRect kMinimiseButton{1325, 171, 24, 24};
constexpr PixelRect kCloseButton{1349, 153, 28, 28};
}  // namespace login_layout

void paintLoginPanel(cairo_t* cr);              // PNG 319
void paintPopupKeyColour(cairo_t* cr, int width, int height);  // bitmap 318

// The buttons carry the panel's own pixels behind them, so they are opaque inside the panel and
// sit seamlessly on it whatever the popup's key-colour background does to the pixels beneath.
void paintPopupMinimiseButton(cairo_t* cr, ButtonState state);  // PNGs 320..322
void paintPopupCloseButton(cairo_t* cr, ButtonState state);     // PNGs 323..325
