/*
 * Paints the login panel in layers, from the shadow up to the close button's seat, and the popup's
 * two buttons on top of a copy of that same panel. Positions derive from the page and button
 * rectangles in login_layout and from the frame rectangle here, all in panel coordinates. Each
 * button picture shifts the panel so that its own rectangle lands at the origin, draws the button
 * over it and finally makes the alpha all or nothing. Later layers rely on covering earlier ones,
 * so the order of the calls matters.
 */
#include "login_panel_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "emblem.h"
#include "shapes.h"
#include "text_art.h"

namespace {

using login_layout::kCloseButton;
using login_layout::kMinimiseButton;
using login_layout::kPage;

// The frame leaves 20 pixels round the page, 34 on the right where the minimise button sits.
constexpr PixelRect kFrame{317, 155, 1040, 566};
constexpr double kFrameRadius = 6;
// The close button sits on a round seat over the frame's top-right corner.
constexpr double kSeatRadius = 17;

double centreX(const PixelRect& r) { return r.x + r.width / 2.0; }
double centreY(const PixelRect& r) { return r.y + r.height / 2.0; }

// Positive `grow` moves the outline outwards, negative moves it inwards. The radius changes by the
// same amount, which keeps the corners concentric; at -5 it is down to 1, so deeper insets need
// another radius.
void framePath(cairo_t* cr, double grow) {
  roundedRectPath(cr, kFrame.x - grow, kFrame.y - grow, kFrame.width + 2 * grow, kFrame.height + 2 * grow,
                  kFrameRadius + grow);
}

void paintShadow(cairo_t* cr) {
  // Ten faint layers from large to small: the outermost ring gets one coat of 4.5%, while next to
  // the frame all ten add up to about 37%, which gives a soft edge without a blur.
  for (int grow = 10; grow >= 1; --grow) {
    framePath(cr, grow);
    cairo_translate(cr, 0, 3);
    setColour(cr, palette::kInk, 0.045);
    cairo_fill(cr);
    cairo_translate(cr, 0, -3);
  }
}

// Fine grain over the bronze so large surfaces do not look flat. A fixed seed keeps it reproducible.
void paintGrain(cairo_t* cr, const PixelRect& area, double alpha) {
  cairo_surface_t* grain = cairo_image_surface_create(CAIRO_FORMAT_RGB24, area.width, area.height);
  // Writing pixels directly needs a flush before and cairo_surface_mark_dirty after, or cairo may
  // work from stale contents.
  cairo_surface_flush(grain);
  unsigned char* data = cairo_image_surface_get_data(grain);
  const int stride = cairo_image_surface_get_stride(grain);
  std::uint32_t seed = 0x5eed1234u;
  for (int y = 0; y < area.height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < area.width; ++x) {
      // A linear congruential step that wraps at 32 bits. The grey comes from the top byte because
      // the low bits of such a generator repeat after short cycles.
      seed = seed * 1664525u + 1013904223u;
      const std::uint32_t grey = seed >> 24;
      row[x] = (grey << 16) | (grey << 8) | grey;
    }
  }
  cairo_surface_mark_dirty(grain);
  cairo_set_source_surface(cr, grain, area.x, area.y);
  cairo_paint_with_alpha(cr, alpha);
  // The context holds its own reference to the source surface, so dropping ours here is fine.
  cairo_surface_destroy(grain);
}

void paintFrameBody(cairo_t* cr) {
  framePath(cr, 0);
  setVerticalGradient(cr, kFrame.y, kFrame.y + kFrame.height,
                      {{0.0, rgb(0x3a2c1e)}, {0.08, palette::kBronze}, {1.0, rgb(0x16110d)}});
  cairo_fill(cr);

  // The grain is an opaque rectangle, so it is clipped to the rounded frame; the restore lifts the
  // clip again before the trim is stroked.
  cairo_save(cr);
  framePath(cr, 0);
  cairo_clip(cr);
  paintGrain(cr, kFrame, 0.05);
  cairo_restore(cr);

  // Metal trim: a gold edge with a bright outer lip, then a finer line inside it.
  framePath(cr, -1);
  // Strokes are centred on their path: this one covers the outer two pixels of the frame, and the
  // brighter one at -0.5 then covers just the outermost pixel of those.
  setColour(cr, palette::kGold);
  cairo_set_line_width(cr, 2);
  cairo_stroke(cr);
  framePath(cr, -0.5);
  setColour(cr, palette::kGoldLight, 0.6);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  framePath(cr, -5);
  setColour(cr, palette::kGold, 0.45);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
}

void paintPageWell(cairo_t* cr) {
  // Dark bevel and a gold line round the page; the page itself covers the inside once it has loaded.
  cairo_rectangle(cr, kPage.x - 4, kPage.y - 4, kPage.width + 8, kPage.height + 8);
  setColour(cr, palette::kInk);
  cairo_fill(cr);
  // The 1.5 offset puts the line's centre in the middle of a pixel, so it fills exactly the second
  // pixel out from the page instead of blurring over two.
  cairo_rectangle(cr, kPage.x - 1.5, kPage.y - 1.5, kPage.width + 3, kPage.height + 3);
  setColour(cr, palette::kGoldDim);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  // Until the page arrives the well shows a quiet backdrop with the emblem as a watermark.
  cairo_rectangle(cr, kPage.x, kPage.y, kPage.width, kPage.height);
  setRadialGradient(cr, centreX(kPage), centreY(kPage), kPage.width * 0.6,
                    {{0.0, rgb(0x241b13)}, {1.0, palette::kInk}});
  cairo_fill(cr);
  // The emblem is drawn opaque into a group and faded as a whole; fading its shapes one by one
  // would let the lower ones show through the upper.
  cairo_push_group(cr);
  drawEmblem(cr, centreX(kPage), centreY(kPage), 240, true);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.08);
}

// A double gold corner bracket with a jewel; (sx, sy) point from the corner into the frame.
void paintCornerBracket(cairo_t* cr, double x, double y, double sx, double sy) {
  // Traces an L whose two arms end `arm` pixels from the corner. At the bottom right corner (1357,
  // 721), with inset 3 and arm 64, it runs (1293, 718), (1354, 718), (1354, 657).
  auto bracket = [&](double inset, double arm) {
    cairo_move_to(cr, x + sx * arm, y + sy * inset);
    cairo_line_to(cr, x + sx * inset, y + sy * inset);
    cairo_line_to(cr, x + sx * inset, y + sy * arm);
  };
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_MITER);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  // Each bracket is stroked dark, gold and pale with shrinking widths, 6, 4 and 1 for the outer
  // one, which looks like a rounded, outlined bar. A stroke consumes the path, so it is traced
  // anew each time.
  for (auto [inset, arm, width] : {std::tuple{3.0, 64.0, 4.0}, std::tuple{10.0, 34.0, 2.0}}) {
    bracket(inset, arm);
    setColour(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, width + 2);
    cairo_stroke(cr);
    bracket(inset, arm);
    setColour(cr, palette::kGold);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    bracket(inset, arm);
    setColour(cr, palette::kGoldPale, 0.8);
    cairo_set_line_width(cr, width / 4);
    cairo_stroke(cr);
  }

  // The jewel is centred on the bend of the outer bracket, whose inset is also 3; change both
  // together.
  const double jx = x + sx * 3;
  const double jy = y + sy * 3;
  diamondPath(cr, jx, jy, 8, 8);
  setGoldGradient(cr, jy - 8, jy + 8);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  diamondPath(cr, jx, jy, 3.5, 3.5);
  setColour(cr, palette::kCrimson);
  cairo_fill(cr);
}

// A groove with a row of studs down a side border, from `top` to `bottom`.
void paintStudColumn(cairo_t* cr, double x, double top, double bottom) {
  cairo_rectangle(cr, x - 0.5, top, 1, bottom - top);
  setVerticalGradient(cr, top, bottom,
                      {{0.0, palette::kGold, 0.0}, {0.1, palette::kGold, 0.5}, {0.9, palette::kGold, 0.5},
                       {1.0, palette::kGold, 0.0}});
  cairo_fill(cr);
  // For the panel's call, top 209 and bottom 691, the studs fall at 233, 281 and so on to 665. The
  // limit keeps a stud from crowding the faded end of the groove.
  for (double y = top + 24; y < bottom - 12; y += 48) {
    diamondPath(cr, x, y, 4, 6);
    setGoldGradient(cr, y - 6, y + 6);
    cairo_fill_preserve(cr);
    setColour(cr, palette::kInk, 0.7);
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
  }
}

// Adds a triangle to the path, `width` across at the start and pointed at the end; the caller
// fills it. From (0, 0) to (10, 0) with width 4 the base corners are (0, 2) and (0, -2). The two
// ends must differ, as the length is a divisor.
void taperedStroke(cairo_t* cr, double x0, double y0, double x1, double y1, double width) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  const double nx = -(y1 - y0) / length * width / 2;
  const double ny = (x1 - x0) / length * width / 2;
  cairo_move_to(cr, x0 + nx, y0 + ny);
  cairo_line_to(cr, x1, y1);
  cairo_line_to(cr, x0 - nx, y0 - ny);
  cairo_close_path(cr);
}

void paintBanner(cairo_t* cr) {
  const double cx = centreX(kPage);
  constexpr double kHalfWidth = 230;
  constexpr double kTop = 98;
  constexpr double kBottom = 166;
  constexpr double kPoint = 30;
  const double midY = (kTop + kBottom) / 2;

  // Wings: gold plumes running from the banner's ends down to the frame's top edge.
  for (int side = -1; side <= 1; side += 2) {
    // Each further plume starts lower, ends nearer the centre and is thinner: on the right the
    // first runs from (1056, 120) to (1230, 152) with width 9, the third from (1056, 138) to
    // (1140, 155) with width 5.
    for (int plume = 0; plume < 3; ++plume) {
      const double startX = cx + side * (kHalfWidth - 4);
      const double startY = midY - 12 + plume * 9;
      const double endX = cx + side * (kHalfWidth + 170 - plume * 45);
      const double endY = kFrame.y - 3 + plume * 1.5;
      taperedStroke(cr, startX, startY, endX, endY, 9 - plume * 2);
      setGoldGradient(cr, startY - 5, endY + 3);
      cairo_fill_preserve(cr);
      setColour(cr, palette::kInk, 0.6);
      cairo_set_line_width(cr, 1);
      cairo_stroke(cr);
    }
  }

  // A hexagon with a point at each end. `inset` shrinks it, and a negative value enlarges it for
  // the shadow; the corners move sideways by only half the inset, since the slanted ends already
  // bring them in.
  auto bannerPath = [&](double inset) {
    cairo_move_to(cr, cx - kHalfWidth + inset, midY);
    cairo_line_to(cr, cx - kHalfWidth + kPoint + inset * 0.5, kTop + inset);
    cairo_line_to(cr, cx + kHalfWidth - kPoint - inset * 0.5, kTop + inset);
    cairo_line_to(cr, cx + kHalfWidth - inset, midY);
    cairo_line_to(cr, cx + kHalfWidth - kPoint - inset * 0.5, kBottom - inset);
    cairo_line_to(cr, cx - kHalfWidth + kPoint + inset * 0.5, kBottom - inset);
    cairo_close_path(cr);
  };

  cairo_save(cr);
  // The shift must be set before the path is traced, because cairo places points with the matrix
  // in force when they are added.
  cairo_translate(cr, 0, 4);
  bannerPath(-2);
  setColour(cr, palette::kInk, 0.5);
  cairo_fill(cr);
  cairo_restore(cr);

  bannerPath(0);
  setGoldGradient(cr, kTop, kBottom);
  cairo_fill(cr);
  // Covering the gold shape with a smaller crimson one leaves a gold rim, 3 pixels deep along the
  // top and bottom.
  bannerPath(3);
  setVerticalGradient(cr, kTop, kBottom,
                      {{0.0, palette::kCrimsonDark}, {0.55, palette::kCrimsonDeep}, {1.0, palette::kInk}});
  cairo_fill(cr);
  bannerPath(7);
  setColour(cr, palette::kGold, 0.55);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  TextBlock title(cr, "VELTRISK", fonts::logo(44, 7));
  const Point origin = title.centredIn(cx - kHalfWidth, kTop, 2 * kHalfWidth, kBottom - kTop);
  // The dark copy, 2 right and 3 down, goes first so that the gold letters cover most of it and it
  // reads as depth.
  title.addPath({origin.x + 2, origin.y + 3});
  setColour(cr, palette::kInk, 0.85);
  cairo_fill(cr);
  title.addPath(origin);
  setGoldGradient(cr, midY - 16, midY + 16);
  cairo_fill_preserve(cr);
  setColour(cr, rgb(0x4a3010));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);

  for (int side = -1; side <= 1; side += 2) {
    const double x = cx + side * (kHalfWidth - 22);
    diamondPath(cr, x, midY, 6, 9);
    setGoldGradient(cr, midY - 9, midY + 9);
    cairo_fill(cr);
  }
}

void paintBottomJewel(cairo_t* cr) {
  const double cx = centreX(kPage);
  // The centre lies one pixel above the frame's lower edge, at y = 720, so the jewel straddles
  // that edge.
  const double cy = kFrame.y + kFrame.height - 1;
  fadedLine(cr, cx - 120, cx + 120, cy - 5, palette::kGoldLight, 0.6);
  diamondPath(cr, cx, cy, 16, 10);
  setGoldGradient(cr, cy - 10, cy + 10);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  diamondPath(cr, cx, cy, 7, 4.5);
  setColour(cr, palette::kCrimson);
  cairo_fill(cr);
}

void paintCloseSeat(cairo_t* cr) {
  const double cx = centreX(kCloseButton);
  const double cy = centreY(kCloseButton);
  cairo_arc(cr, cx, cy + 2, kSeatRadius + 1, 0, 2 * M_PI);
  setColour(cr, palette::kInk, 0.5);
  cairo_fill(cr);
  // A gold disc of radius 17 under a dark one of 14.5 leaves a ring 2.5 pixels wide. The button
  // drawn later has radius 12 and so sits inside the dark part.
  cairo_arc(cr, cx, cy, kSeatRadius, 0, 2 * M_PI);
  setGoldGradient(cr, cy - kSeatRadius, cy + kSeatRadius);
  cairo_fill_preserve(cr);
  setColour(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, kSeatRadius - 2.5, 0, 2 * M_PI);
  setVerticalGradient(cr, cy - kSeatRadius, cy + kSeatRadius, {{0.0, palette::kBronze}, {1.0, palette::kInk}});
  cairo_fill(cr);
}

// Everything outside the panel becomes fully clear, everything touching it fully opaque, so a button
// never leaves a half-transparent fringe over the popup's key colour.
void hardenAlpha(cairo_t* cr) {
  // The target is borrowed, not owned, so it is not destroyed here. It must be an image surface
  // with 32-bit pixels, and the loop visits all of it in device pixels, whatever scale is set.
  cairo_surface_t* surface = cairo_get_target(cr);
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      const std::uint32_t pixel = row[x];
      const std::uint32_t alpha = pixel >> 24;
      if (alpha < 128) {
        row[x] = 0;
      } else if (alpha < 255) {
        // Scales the colour back to full strength: channel 100 at alpha 200 becomes 127. The cap
        // at 255 keeps a result from spilling into the neighbouring channel.
        auto opaque = [&](int shift) { return std::min(255u, ((pixel >> shift) & 0xffu) * 255u / alpha) << shift; };
        row[x] = 0xff000000u | opaque(16) | opaque(8) | opaque(0);
      }
    }
  }
  cairo_surface_mark_dirty(surface);
}

// Draws the entire panel, moved so that the button's top left corner falls on the origin; the
// surface's bounds cut off the rest. Reusing paintLoginPanel means a change to the panel reaches
// the button pictures too.
void paintPanelUnder(cairo_t* cr, const PixelRect& button) {
  cairo_save(cr);
  cairo_translate(cr, -button.x, -button.y);
  paintLoginPanel(cr);
  cairo_restore(cr);
}

void paintRoundButton(cairo_t* cr, double cx, double cy, double radius, bool danger, ButtonState state) {
  cairo_arc(cr, cx, cy + 1, radius + 0.5, 0, 2 * M_PI);
  setColour(cr, palette::kInk, 0.6);
  cairo_fill(cr);

  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  const Colour top = danger ? palette::kCrimsonLight : palette::kBronzeLight;
  const Colour bottom = danger ? palette::kCrimsonDark : palette::kBronzeDark;
  // Hover starts from a lighter colour and ends in the normal top colour; pressed starts darker
  // than the normal bottom colour, which turns the light round and makes the button look sunken.
  switch (state) {
    case ButtonState::Normal:
      setVerticalGradient(cr, cy - radius, cy + radius, {{0.0, top}, {1.0, bottom}});
      break;
    case ButtonState::Hover:
      setVerticalGradient(cr, cy - radius, cy + radius,
                          {{0.0, danger ? rgb(0xf07a5e) : rgb(0x7a5c34)}, {1.0, top}});
      break;
    case ButtonState::Pressed:
      setVerticalGradient(cr, cy - radius, cy + radius,
                          {{0.0, danger ? palette::kCrimsonDeep : palette::kInk}, {1.0, bottom}});
      break;
  }
  cairo_fill_preserve(cr);
  if (state == ButtonState::Pressed) {
    setColour(cr, palette::kGoldDim);
  } else {
    setGoldGradient(cr, cy - radius, cy + radius);
  }
  cairo_set_line_width(cr, 1.5);
  cairo_stroke(cr);
}

}  // namespace

// The shadow lies under everything, the page well must follow the frame body that would otherwise
// cover it, and the close seat comes last to cover the frame's corner.
void paintLoginPanel(cairo_t* cr) {
  paintShadow(cr);
  paintFrameBody(cr);
  paintPageWell(cr);
  // The right border is wider for the minimise button; its studs start below it.
  paintStudColumn(cr, centreX(kMinimiseButton), kMinimiseButton.y + kMinimiseButton.height + 14,
                  kFrame.y + kFrame.height - 30);
  const double left = kFrame.x;
  const double top = kFrame.y;
  const double right = kFrame.x + kFrame.width;
  const double bottom = kFrame.y + kFrame.height;
  // The top right corner gets no bracket, because the close button's seat occupies it.
  paintCornerBracket(cr, left, top, 1, 1);
  paintCornerBracket(cr, left, bottom, 1, -1);
  paintCornerBracket(cr, right, bottom, -1, -1);
  paintBottomJewel(cr);
  paintBanner(cr);
  paintCloseSeat(cr);
}

void paintPopupKeyColour(cairo_t* cr, int width, int height) {
  cairo_rectangle(cr, 0, 0, width, height);
  // One exact colour, pure green, with no gradient or alpha, so all pixels hold the same value.
  cairo_set_source_rgb(cr, 0, 1, 0);
  cairo_fill(cr);
}

void paintPopupMinimiseButton(cairo_t* cr, ButtonState state) {
  paintPanelUnder(cr, kMinimiseButton);
  // The centre comes from the layout rectangle, so the surface must have that rectangle's size,
  // times any scale set on the context.
  const double c = kMinimiseButton.width / 2.0;
  paintRoundButton(cr, c, c - 0.5, 10, false, state);

  // A pressed symbol moves one pixel right and down together with its shadow.
  const double shift = state == ButtonState::Pressed ? 1 : 0;
  cairo_rectangle(cr, c - 5 + shift, c + 1 + shift, 10, 2);
  setColour(cr, palette::kInk, 0.6);
  cairo_fill(cr);
  cairo_rectangle(cr, c - 5 + shift, c + shift, 10, 2);
  setColour(cr, state == ButtonState::Hover ? palette::kWhite : palette::kCream);
  cairo_fill(cr);
  hardenAlpha(cr);
}

void paintPopupCloseButton(cairo_t* cr, ButtonState state) {
  paintPanelUnder(cr, kCloseButton);
  const double c = kCloseButton.width / 2.0;
  paintRoundButton(cr, c, c - 0.5, 12, true, state);

  const double shift = state == ButtonState::Pressed ? 1 : 0;
  // The cross is centred on (c, c - 0.5), like the disc behind it. Both strokes go into one path,
  // so the translucent shadow does not darken twice where they meet.
  auto cross = [&](double dy) {
    cairo_move_to(cr, c - 4.5 + shift, c - 5 + shift + dy);
    cairo_line_to(cr, c + 4.5 + shift, c + 4 + shift + dy);
    cairo_move_to(cr, c + 4.5 + shift, c - 5 + shift + dy);
    cairo_line_to(cr, c - 4.5 + shift, c + 4 + shift + dy);
  };
  cairo_set_line_width(cr, 2.2);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cross(1);
  setColour(cr, palette::kInk, 0.6);
  cairo_stroke(cr);
  cross(0);
  setColour(cr, state == ButtonState::Hover ? palette::kWhite : palette::kGoldPale);
  cairo_stroke(cr);
  // Has to come after all drawing, since any later antialiased edge could bring partial alpha
  // back.
  hardenAlpha(cr);
}
