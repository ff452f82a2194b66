// The skinned message box: its background (256 x 112, of which the window shows the top 109 rows),
// its close cross and its two labelled buttons. The window writes the title and message itself.
#pragma once

#include <cairo.h>

#include "button_state.h"

enum class DialogButtonKind { Confirm, Cancel };

void paintMessageBoxBackground(cairo_t* cr, int width, int height);  // PNG 304
void paintMessageBoxClose(cairo_t* cr, int width, int height);       // PNG 316, all states
// Normal and hover pictures (the hover one also serves as pressed): 确定 314/313, 取消 312/311.
void paintDialogButton(cairo_t* cr, int width, int height, const char* label, DialogButtonKind kind,
                       ButtonState state);
