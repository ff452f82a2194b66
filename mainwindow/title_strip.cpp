/*
 * Draws the title strip from three pictures and the server name, and drives the buttons that lie
 * over it. Create fills the button array in the order of kTitleButtons, and LayOut, ShowButtons
 * and Restack rely on that order. The stored server name is read in Paint, so a new name shows
 * with the next painting. Press acts on the primary button alone.
 */
#include "mainwindow/title_strip.h"

#include "mainwindow/strip_text.h"
#include "skin/offscreen_surface.h"
#include "skin/png_image.h"

namespace {

constexpr std::uint32_t kLeftPng = 203;
constexpr std::uint32_t kMiddlePng = 172;
constexpr std::uint32_t kRightPng = 206;

// The server name: "[ name ]" 5 pixels right of the logo piece.
constexpr int kServerNamePixels = 14;
constexpr int kServerNameGap = 5;
constexpr int kServerNameTop = 4;

}  // namespace

TitleStrip::TitleStrip(platform::Dialog& window, std::function<void()> doubleClicked)
    : window_(window), doubleClicked_(std::move(doubleClicked)) {}

void TitleStrip::Create(const std::map<TitleButton, std::function<void()>>& actions) {
  for (std::size_t i = 0; i < kTitleButtons.size(); ++i) {
    const TitleButtonSpec& spec = kTitleButtons[i];
    // The lookup throws when an id has no action, so the map needs an entry for all nine buttons.
    buttons_[i].Create(window_, actions.at(spec.id));
    buttons_[i].SetPictures(spec.normalPng, spec.hoverPng, spec.pressedPng);
    if (spec.tooltip != nullptr) buttons_[i].SetTooltip(spec.tooltip);
  }
  left_ = LoadPngImage(kLeftPng, window_.ScaleFactor());
  middle_ = LoadPngImage(kMiddlePng, window_.ScaleFactor());
  right_ = LoadPngImage(kRightPng, window_.ScaleFactor());
}

void TitleStrip::LayOut(int width) {
  for (std::size_t i = 0; i < kTitleButtons.size(); ++i) buttons_[i].SetPlacement(TitleButtonPlace(kTitleButtons[i], width));
}

void TitleStrip::ShowButtons(bool shown, bool restore) {
  for (std::size_t i = 0; i < kTitleButtons.size(); ++i) {
    const TitleButton id = kTitleButtons[i].id;
    const bool hidden = (id == TitleButton::kRestore && !restore) || (id == TitleButton::kMaximize && restore);
    buttons_[i].SetVisible(shown && !hidden);
  }
  Restack();
}

void TitleStrip::Restack() {
  // Raising in table order leaves the last entry on top; a button without a GdkWindow yet is
  // passed over.
  for (const SkinButton& button : buttons_) {
    GdkWindow* window = button.widget() == nullptr ? nullptr : gtk_widget_get_window(button.widget());
    if (window != nullptr) gdk_window_raise(window);
  }
}

void TitleStrip::Repaint(int width) { window_.RepaintArea({0, 0, width, kTitleStripHeight}); }

void TitleStrip::Paint(cairo_t* target, int width) {
  if (!left_ || !middle_ || !right_) return;
  OffscreenSurface offscreen(target, {0, 0, width, kTitleStripHeight});
  cairo_t* cr = offscreen.cr();
  const int leftWidth = platform::PictureWidth(left_.get());
  const int rightWidth = platform::PictureWidth(right_.get());
  const auto fill = [cr](cairo_surface_t* image, int x, int fillWidth, int fillHeight) {
    cairo_save(cr);
    cairo_set_source_surface(cr, image, x, 0);
    // The pattern starts at x and repeats from there, so a picture narrower than its area is
    // tiled.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_rectangle(cr, x, 0, fillWidth, fillHeight);
    cairo_fill(cr);
    cairo_restore(cr);
  };
  fill(left_.get(), 0, leftWidth, platform::PictureHeight(left_.get()));
  // The middle takes what the ends leave: with 1000 pixels, a left end of 300 and a right end of
  // 100, it fills 600 from x = 300.
  fill(middle_.get(), leftWidth, width - leftWidth - rightWidth, platform::PictureHeight(middle_.get()));
  fill(right_.get(), width - rightWidth, rightWidth, platform::PictureHeight(right_.get()));

  if (serverName_.empty()) return;
  PangoLayout* layout = NewStripTextLayout(cr, kServerNamePixels);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_SLIGHT);
  pango_cairo_context_set_font_options(pango_layout_get_context(layout), options);
  cairo_font_options_destroy(options);
  // The font options were changed on the context after the layout was made, so the layout must be
  // told to drop what it computed with the old ones.
  pango_layout_context_changed(layout);
  const std::string text = "[ " + serverName_ + " ]";
  pango_layout_set_text(layout, text.c_str(), -1);
  cairo_set_source_rgb(cr, kStripTextRgb[0], kStripTextRgb[1], kStripTextRgb[2]);
  cairo_move_to(cr, leftWidth + kServerNameGap, kServerNameTop);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
}

void TitleStrip::Press(const GdkEventButton& press, bool windowMoves) {
  if (press.button != GDK_BUTTON_PRIMARY) return;
  // Maximised windows stay where they are.
  if (press.type == GDK_BUTTON_PRESS) {
    if (windowMoves) window_.BeginCaptionDrag(press);
    return;
  }
  // GDK sends the ordinary presses of a double-click before this event, so they have already gone
  // through the drag branch above.
  if (press.type == GDK_2BUTTON_PRESS) doubleClicked_();
}
