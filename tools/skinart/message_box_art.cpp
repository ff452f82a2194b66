/*
 * Paints the message box's background, its close cross and its two kinds of labelled button with
 * cairo. The three entry points share no state of their own; each works from the size it is given
 * and layers dark shadows first, then surfaces, then gold lines and text. The background is fitted
 * to the part of the picture the window shows, so its frame ignores the full height.
 */
#include "message_box_art.h"

#include "shapes.h"
#include "text_art.h"

namespace {

// The window is 109 pixels high; the picture's last rows are cut off, so the frame ends there.
constexpr double kVisibleHeight = 109;
constexpr double kTitleBandHeight = 32;
// The window centres its title on x = 135 (a 100-pixel box from x = 85).
constexpr double kTitleCentreX = 135;

}  // namespace

void paintMessageBoxBackground(cairo_t* cr, int width, int height) {
  // The fill covers the full picture, while the gradient and the frame are measured against the
  // visible 109 rows.
  cairo_rectangle(cr, 0, 0, width, height);
  setVerticalGradient(cr, 0, kVisibleHeight,
                      {{0.0, palette::kBronze}, {0.3, palette::kBronzeDark}, {1.0, palette::kBronzeDeep}});
  cairo_fill(cr);

  // Title band.
  cairo_rectangle(cr, 0, 0, width, kTitleBandHeight);
  setVerticalGradient(cr, 0, kTitleBandHeight, {{0.0, rgb(0x3d2e1f)}, {1.0, rgb(0x261d15)}});
  cairo_fill(cr);
  cairo_rectangle(cr, 0, 0, width, kTitleBandHeight);
  // The glow fades to nothing 120 pixels from the title's centre, and the band's rectangle keeps
  // it from spilling below.
  setRadialGradient(cr, kTitleCentreX, 4, 120, {{0.0, palette::kCrimson, 0.25}, {1.0, palette::kCrimson, 0.0}});
  cairo_fill(cr);
  fadedLine(cr, 4, width - 4, kTitleBandHeight, palette::kGold, 0.8);
  // A dark line directly under the gold one makes the band's edge look raised.
  fadedLine(cr, 4, width - 4, kTitleBandHeight + 1, palette::kInk, 0.8);

  // Flourishes either side of the title.
  for (int side = -1; side <= 1; side += 2) {
    const double x = kTitleCentreX + side * 62;
    diamondPath(cr, x, 16, 3, 4);
    setGoldGradient(cr, 12, 20);
    cairo_fill(cr);
    // Mirrors the line about the title: it runs from 39 to 67 on the left and from 203 to 231 on
    // the right, each 6 pixels from its diamond's centre at 73 or 197.
    const double lineFrom = side < 0 ? x - 34 : x + 6;
    fadedLine(cr, lineFrom, lineFrom + 28, 16, palette::kGold, 0.6);
  }

  // Frame: gold outer edge, dark channel, fine inner line, jewels in the corners.
  cairo_rectangle(cr, 0.5, 0.5, width - 1, kVisibleHeight - 1);
  // Half-pixel coordinates make a one-pixel stroke fill whole pixels. The three outlines fall on
  // pixels 0, 1 and 3 from the edge, leaving pixel 2 as background; all use the line width set
  // here.
  setGoldGradient(cr, 0, kVisibleHeight);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_rectangle(cr, 1.5, 1.5, width - 3, kVisibleHeight - 3);
  setColour(cr, palette::kInk, 0.9);
  cairo_stroke(cr);
  cairo_rectangle(cr, 3.5, 3.5, width - 7, kVisibleHeight - 7);
  setColour(cr, palette::kGold, 0.35);
  cairo_stroke(cr);
  // The jewels sit on the corners of the innermost line, hence the same 3.5.
  for (double x : {3.5, width - 3.5}) {
    for (double y : {3.5, kVisibleHeight - 3.5}) {
      diamondPath(cr, x, y, 3, 3);
      setColour(cr, palette::kGoldLight);
      cairo_fill(cr);
    }
  }
}

void paintMessageBoxClose(cairo_t* cr, int width, int height) {
  // The button hangs three pixels over the window's right edge: centre the cross on what shows.
  const double cx = (width - 3) / 2.0;
  const double cy = height / 2.0;
  // `dy` lowers the cross for its shadow, which is stroked first so the gold one lies over it.
  auto cross = [&](double dy) {
    cairo_move_to(cr, cx - 4, cy - 4 + dy);
    cairo_line_to(cr, cx + 4, cy + 4 + dy);
    cairo_move_to(cr, cx + 4, cy - 4 + dy);
    cairo_line_to(cr, cx - 4, cy + 4 + dy);
  };
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_width(cr, 1.8);
  cross(1);
  setColour(cr, palette::kInk, 0.8);
  cairo_stroke(cr);
  cross(0);
  setColour(cr, palette::kGoldLight);
  cairo_stroke(cr);
}

void paintDialogButton(cairo_t* cr, int width, int height, const char* label, DialogButtonKind kind,
                       ButtonState state) {
  // Hover and pressed share the bright look.
  const bool bright = state != ButtonState::Normal;
  const bool confirm = kind == DialogButtonKind::Confirm;

  // The same plate one pixel lower, so only a dark sliver shows beneath the real one.
  roundedRectPath(cr, 1.5, 2.5, width - 3, height - 4, 4);
  setColour(cr, palette::kInk, 0.6);
  cairo_fill(cr);
  roundedRectPath(cr, 1.5, 1.5, width - 3, height - 4, 4);
  if (confirm) {
    // The gradient spans the plate including its outline, from 1 to height - 2. The list type is
    // spelled out because a bare braced list cannot be an operand of the conditional operator.
    setVerticalGradient(cr, 1, height - 2,
                        bright ? std::initializer_list<GradientStop>{{0.0, palette::kGoldPale},
                                                                      {0.5, palette::kGoldLight},
                                                                      {1.0, palette::kGold}}
                               : std::initializer_list<GradientStop>{{0.0, palette::kGoldLight},
                                                                      {0.5, palette::kGold},
                                                                      {1.0, palette::kGoldDeep}});
  } else {
    setVerticalGradient(cr, 1, height - 2,
                        bright ? std::initializer_list<GradientStop>{{0.0, palette::kHoverTop}, {1.0, palette::kHoverBottom}}
                               : std::initializer_list<GradientStop>{{0.0, palette::kBronzeLight},
                                                                      {1.0, palette::kBronzeDeep}});
  }
  cairo_fill_preserve(cr);
  setColour(cr, confirm ? palette::kGoldShadow : (bright ? palette::kGoldLight : palette::kGold));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  fadedLine(cr, 5, width - 5, 3, palette::kWhite, confirm ? 0.5 : 0.15);

  TextBlock text(cr, label, fonts::label(15, true));
  // The box follows the plate rather than the full height, leaving out the shadow's row.
  const Point origin = text.centredIn(0, 1, width, height - 4);
  if (confirm) {
    // On gold, a pale copy below dark letters makes them look engraved; on bronze, a dark copy
    // below light letters makes them stand out.
    text.show({origin.x, origin.y + 1}, palette::kGoldPale, 0.5);
    text.show(origin, rgb(0x2a1606));
  } else {
    text.show({origin.x, origin.y + 1}, palette::kInk, 0.9);
    text.show(origin, bright ? palette::kGoldPale : palette::kCream);
  }
}
