// Buttons of the main window's title strip: the window glyph buttons (28 x 26) and the labelled tool
// buttons (24 high), each in its normal, hover and pressed picture. Backgrounds are transparent so the
// strip shows through.
#pragma once

#include <cairo.h>

#include "button_state.h"

enum class WindowGlyph { Close, Maximise, Restore, Minimise };
enum class ToolIcon { Servers, BossKey, FullScreen, Refresh, CleanCache };

void paintWindowButton(cairo_t* cr, int width, int height, WindowGlyph glyph, ButtonState state);
void paintToolButton(cairo_t* cr, int width, int height, const char* label, ToolIcon icon, ButtonState state);
