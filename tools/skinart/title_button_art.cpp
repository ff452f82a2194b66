/*
 * Paints title strip buttons for a given state, each as an optional plate, a line glyph or icon
 * and, for tool buttons, a label. The two paint functions work out a centre, shifted when pressed,
 * and pass it to path builders that only add lines; the painters then choose colour and stroke.
 * The plates finish their own strokes before the glyph path starts, so the two never mix. Line
 * width, cap and join remain set on the context afterwards.
 */
#include "title_button_art.h"

#include <cmath>

#include "shapes.h"
#include "text_art.h"

namespace {

// Pressed pictures move their content by one pixel, as if pushed in.
double pressShift(ButtonState state) { return state == ButtonState::Pressed ? 1.0 : 0.0; }

// Offsets are from a centre that lies on a half pixel, so whole-number offsets put a 1-pixel
// straight line exactly over one row or column of pixels.
void windowGlyphPath(cairo_t* cr, WindowGlyph glyph, double cx, double cy) {
  switch (glyph) {
    case WindowGlyph::Close:
      cairo_move_to(cr, cx - 4.5, cy - 4.5);
      cairo_line_to(cr, cx + 4.5, cy + 4.5);
      cairo_move_to(cr, cx + 4.5, cy - 4.5);
      cairo_line_to(cr, cx - 4.5, cy + 4.5);
      break;
    case WindowGlyph::Maximise:
      cairo_rectangle(cr, cx - 5, cy - 4, 10, 8);
      // A second line one pixel under the top edge doubles its thickness, like a window's caption
      // bar.
      cairo_move_to(cr, cx - 5, cy - 3);
      cairo_line_to(cr, cx + 5, cy - 3);
      break;
    case WindowGlyph::Restore:
      cairo_rectangle(cr, cx - 5, cy - 1, 8, 6);
      // The rear window is an open line showing only what the front one leaves visible: it starts
      // on the front's top edge at cy - 1 and ends on its right edge at cx + 3.
      cairo_move_to(cr, cx - 2, cy - 1);
      cairo_line_to(cr, cx - 2, cy - 4);
      cairo_line_to(cr, cx + 6, cy - 4);
      cairo_line_to(cr, cx + 6, cy + 2);
      cairo_line_to(cr, cx + 3, cy + 2);
      break;
    case WindowGlyph::Minimise:
      cairo_move_to(cr, cx - 5, cy + 3);
      cairo_line_to(cr, cx + 5, cy + 3);
      break;
  }
}

// For 28 x 26 the outline runs from 1.5 to 26.5 across and 1.5 to 24.5 down, so its 1-pixel border
// covers whole pixels and leaves a clear pixel all round. Any state but Hover gets the dark plate;
// the caller asks for no plate in Normal.
void windowButtonPlate(cairo_t* cr, int width, int height, bool danger, ButtonState state) {
  roundedRectPath(cr, 1.5, 1.5, width - 3, height - 3, 3);
  if (state == ButtonState::Hover) {
    if (danger) {
      setVerticalGradient(cr, 1, height - 1, {{0.0, palette::kCrimsonLight}, {1.0, palette::kCrimson}});
    } else {
      setVerticalGradient(cr, 1, height - 1, {{0.0, palette::kHoverTop}, {1.0, palette::kHoverBottom}});
    }
    // Filling must keep the path, as the border stroke below uses the same outline.
    cairo_fill_preserve(cr);
    setColour(cr, danger ? palette::kGoldLight : palette::kGold, 0.9);
  } else {
    setVerticalGradient(cr, 1, height - 1,
                        {{0.0, danger ? palette::kCrimsonDeep : palette::kInk},
                         {1.0, danger ? palette::kCrimsonDark : palette::kBronzeDark}});
    cairo_fill_preserve(cr);
    setColour(cr, palette::kGoldDeep);
  }
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

// Small line icons for the tool buttons, drawn in a 12 x 12 box centred on (cx, cy).
void toolIconPath(cairo_t* cr, ToolIcon icon, double cx, double cy) {
  switch (icon) {
    case ToolIcon::Servers:
      for (int row = 0; row < 3; ++row) {
        // Rows start at cy - 5.5, cy - 1.5 and cy + 2.5; each is 3 high, which leaves a 1-pixel
        // gap and ends at cy + 5.5.
        const double top = cy - 5.5 + row * 4;
        cairo_rectangle(cr, cx - 5.5, top, 11, 3);
        cairo_move_to(cr, cx + 2.5, top + 1.5);
        cairo_line_to(cr, cx + 3.5, top + 1.5);
      }
      break;
    case ToolIcon::BossKey:  // an eye struck through: the window hides
      cairo_move_to(cr, cx - 6, cy);
      // A curve reaches only three quarters of the way to control points at equal height, so the
      // lids peak 3.75 from the centre, not 5.
      cairo_curve_to(cr, cx - 3, cy - 5, cx + 3, cy - 5, cx + 6, cy);
      cairo_curve_to(cr, cx + 3, cy + 5, cx - 3, cy + 5, cx - 6, cy);
      cairo_close_path(cr);
      // Closing the eye leaves a current point at its left corner; without a new sub-path a line
      // would run from there to the pupil.
      cairo_new_sub_path(cr);
      cairo_arc(cr, cx, cy, 1.8, 0, 2 * M_PI);
      cairo_move_to(cr, cx - 5, cy + 5);
      cairo_line_to(cr, cx + 5, cy - 5);
      break;
    case ToolIcon::FullScreen:
      for (int corner = 0; corner < 4; ++corner) {
        // Corners 0 to 3 are top left, top right, bottom left and bottom right; the signs mirror
        // one bracket with arms 3.5 long.
        const double sx = corner % 2 == 0 ? -1 : 1;
        const double sy = corner < 2 ? -1 : 1;
        cairo_move_to(cr, cx + sx * 5.5, cy + sy * 2);
        cairo_line_to(cr, cx + sx * 5.5, cy + sy * 5.5);
        cairo_line_to(cr, cx + sx * 2, cy + sy * 5.5);
      }
      break;
    case ToolIcon::Refresh:
      cairo_new_sub_path(cr);
      // Angles grow clockwise on screen, from -54 to 270 degrees, leaving a 36-degree gap right of
      // the top. The arrowhead's middle point, near (cx + 3.6, cy - 4.2), sits by the arc's start.
      cairo_arc(cr, cx, cy, 4.8, -M_PI * 0.3, M_PI * 1.5);
      cairo_move_to(cr, cx + 1.2, cy - 7.2);
      cairo_line_to(cr, cx + 3.6, cy - 4.2);
      cairo_line_to(cr, cx + 0.2, cy - 2.6);
      break;
    case ToolIcon::CleanCache:  // a bin
      cairo_move_to(cr, cx - 6, cy - 3.5);
      cairo_line_to(cr, cx + 6, cy - 3.5);
      cairo_move_to(cr, cx - 2, cy - 3.5);
      cairo_line_to(cr, cx - 2, cy - 5.5);
      cairo_line_to(cr, cx + 2, cy - 5.5);
      cairo_line_to(cr, cx + 2, cy - 3.5);
      // The body is left open at the top because the lid line already closes it; it narrows from 9
      // to 7 pixels.
      cairo_move_to(cr, cx - 4.5, cy - 3.5);
      cairo_line_to(cr, cx - 3.5, cy + 6);
      cairo_line_to(cr, cx + 3.5, cy + 6);
      cairo_line_to(cr, cx + 4.5, cy - 3.5);
      cairo_move_to(cr, cx - 1.2, cy - 1);
      cairo_line_to(cr, cx - 1.2, cy + 3.5);
      cairo_move_to(cr, cx + 1.2, cy - 1);
      cairo_line_to(cr, cx + 1.2, cy + 3.5);
      break;
  }
}

void toolButtonPlate(cairo_t* cr, int width, int height, ButtonState state) {
  // The last column stays clear: buttons sit one pixel apart and one slot is a pixel narrower.
  roundedRectPath(cr, 0.5, 1.5, width - 2, height - 3, 3);
  // Each case fills the plate, keeps its path and leaves the border colour as the source, so a new
  // state must do the same for the shared stroke below.
  switch (state) {
    case ButtonState::Normal:
      setVerticalGradient(cr, 1, height - 1,
                          {{0.0, palette::kBronze, 0.95}, {1.0, palette::kBronzeDeep, 0.95}});
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGoldDeep);
      break;
    case ButtonState::Hover:
      setVerticalGradient(cr, 1, height - 1, {{0.0, palette::kHoverTop}, {1.0, palette::kHoverBottom}});
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGoldLight);
      break;
    case ButtonState::Pressed:
      setVerticalGradient(cr, 1, height - 1, {{0.0, palette::kInk}, {1.0, palette::kBronzeDark}});
      cairo_fill_preserve(cr);
      setColour(cr, palette::kGoldDim);
      break;
  }
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  if (state != ButtonState::Pressed) {  // a glint along the top edge
    // Must follow the stroke: fadedLine fills the whole current path, and would paint over the
    // plate if its outline were still pending.
    fadedLine(cr, 3, width - 4, 2, palette::kGoldLight, state == ButtonState::Hover ? 0.45 : 0.2);
  }
}

}  // namespace

void paintWindowButton(cairo_t* cr, int width, int height, WindowGlyph glyph, ButtonState state) {
  const bool danger = glyph == WindowGlyph::Close;
  // A normal button has no plate, so only the glyph is painted and the strip shows around it.
  if (state != ButtonState::Normal) windowButtonPlate(cr, width, height, danger, state);

  const double shift = pressShift(state);
  // Width 28 gives 14.5 and height 26 gives 13.5; pressed adds 1 to both, so the centre stays on a
  // half pixel and the lines stay sharp.
  const double cx = std::floor(width / 2.0) + 0.5 + shift;
  const double cy = std::floor(height / 2.0) + 0.5 + shift;
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_width(cr, danger ? 1.6 : 1.0);

  cairo_save(cr);  // dark under-stroke keeps the glyph legible on any plate
  cairo_translate(cr, 0, 1);
  windowGlyphPath(cr, glyph, cx, cy);
  // Points are transformed as they enter the path, so restoring the matrix here does not undo the
  // one-pixel drop. The path itself is not part of the saved state and survives.
  cairo_restore(cr);
  setColour(cr, palette::kInk, 0.8);
  cairo_stroke(cr);

  // The under-stroke consumed the path, so it is built again, this time without the offset.
  windowGlyphPath(cr, glyph, cx, cy);
  switch (state) {
    case ButtonState::Normal: setColour(cr, palette::kCream); break;
    case ButtonState::Hover: setColour(cr, palette::kWhite); break;
    case ButtonState::Pressed: setColour(cr, palette::kGold); break;
  }
  cairo_stroke(cr);
}

void paintToolButton(cairo_t* cr, int width, int height, const char* label, ToolIcon icon, ButtonState state) {
  toolButtonPlate(cr, width, height, state);

  const double shift = pressShift(state);
  TextBlock text(cr, label, fonts::label(12));
  const double iconWidth = 12;
  const double gap = 4;
  const double contentWidth = iconWidth + gap + text.width();
  // Centres icon, gap and label in the width less the clear last column: at width 59 a 24-pixel
  // label makes 40 of content, so left is (58 - 40) / 2 = 9, or 10 when pressed. The shift is
  // added after rounding to stay a whole pixel.
  const double left = std::round((width - 1 - contentWidth) / 2) + shift;
  const double centreY = height / 2.0 + shift;

  Colour ink = palette::kCream;
  if (state == ButtonState::Hover) ink = palette::kGoldPale;
  if (state == ButtonState::Pressed) ink = palette::kGold;

  cairo_set_line_width(cr, 1.1);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  toolIconPath(cr, icon, left + iconWidth / 2, centreY);
  setColour(cr, state == ButtonState::Hover ? palette::kGoldPale : palette::kGoldLight);
  cairo_stroke(cr);

  const Point origin = text.leftAlignedAt(left + iconWidth + gap, centreY);
  // The dark copy one pixel lower goes first, so the label proper covers it where they overlap.
  text.show({origin.x, origin.y + 1}, palette::kInk, 0.8);
  text.show(origin, ink);
}
