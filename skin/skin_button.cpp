/*
 * Runs a push button on a GTK drawing area whose signal handlers receive the SkinButton as their
 * data. Create comes first, because placement and tooltips need the widget and pictures are loaded
 * at the parent's scale. SetPictures only loads them; the first draw afterwards lays each one over
 * the parent's background and keeps the results. From then on Draw copies one of three finished
 * surfaces, chosen by hover_ and held_, which the mouse handlers change before they queue a
 * redraw.
 */
#include "skin/skin_button.h"

#include "skin/colour_matrix.h"
#include "skin/offscreen_surface.h"

namespace {

// The hover picture is the hover PNG brightened: each colour channel becomes 1.05 × value + 0.05.
constexpr ColourMatrix kHoverBrightening = {{
    {1.05f, 0, 0, 0, 0},
    {0, 1.05f, 0, 0, 0},
    {0, 0, 1.05f, 0, 0},
    {0, 0, 0, 1, 0},
    {0.05f, 0.05f, 0.05f, 0, 1},
}};

// Makes an independent copy, alpha included, because the scratch buffer it is taken from is
// overdrawn for the next state.
platform::SurfacePtr CopyOf(cairo_surface_t* source, int width, int height, int scale) {
  platform::SurfacePtr copy = platform::NewImageSurface(width, height, scale);
  cairo_t* cr = cairo_create(copy.get());
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, source, 0, 0);
  cairo_paint(cr);
  cairo_destroy(cr);
  return copy;
}

}  // namespace

SkinButton::~SkinButton() { ReleaseWidget(); }

void SkinButton::ReleaseWidget() {
  if (widget_ == nullptr) return;
  // The handlers go first, so that destroying the widget cannot call back into this button.
  g_signal_handlers_disconnect_by_data(widget_, this);
  gtk_widget_destroy(widget_);
  g_object_unref(widget_);
  widget_ = nullptr;
}

void SkinButton::Create(platform::Dialog& parent, std::function<void()> clicked) {
  // A dialog that runs again makes its buttons again.
  ReleaseWidget();
  tooltip_.reset();
  parent_ = &parent;
  clicked_ = std::move(clicked);
  widget_ = gtk_drawing_area_new();
  // A new widget's reference is floating; sinking it gives the button its own, which ReleaseWidget
  // gives back.
  g_object_ref_sink(widget_);
  gtk_widget_add_events(widget_, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(widget_, "draw", G_CALLBACK(Draw), this);
  g_signal_connect(widget_, "enter-notify-event", G_CALLBACK(Enter), this);
  g_signal_connect(widget_, "leave-notify-event", G_CALLBACK(Leave), this);
  g_signal_connect(widget_, "button-press-event", G_CALLBACK(Press), this);
  g_signal_connect(widget_, "button-release-event", G_CALLBACK(Release), this);
  g_signal_connect(widget_, "realize", G_CALLBACK(Realized), this);
  parent.PlaceChild(widget_, {0, 0, 0, 0});
  gtk_widget_show(widget_);
}

void SkinButton::SetPlacement(const GdkRectangle& place) {
  if (parent_ != nullptr) parent_->PlaceChild(widget_, place);
}

void SkinButton::SetVisible(bool visible) {
  if (widget_ == nullptr) return;
  gtk_widget_set_visible(widget_, visible);
  if (!visible && tooltip_) tooltip_->Hide();
}

void SkinButton::SetPictures(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId) {
  hoverPicture_ = std::make_unique<SkinPicture>();
  normalPicture_ = std::make_unique<SkinPicture>();
  pressedPicture_ = std::make_unique<SkinPicture>();
  const int scale = parent_ != nullptr ? parent_->ScaleFactor() : 1;
  hoverPicture_->Load(hoverId, scale);
  normalPicture_->Load(normalId, scale);
  pressedPicture_->Load(pressedId, scale);
  if (widget_ != nullptr) gtk_widget_queue_draw(widget_);
}

void SkinButton::SetTooltip(const std::string& text) {
  // Without a widget the text is not even stored. Enter relies on the exit for empty text when a
  // button has no tooltip.
  if (text.empty() || widget_ == nullptr) return;
  if (!tooltip_) tooltip_ = std::make_unique<platform::Tooltip>(widget_);
  tooltipText_ = text;
  tooltip_->SetText(text);
}

void SkinButton::PreparePictures(cairo_t* cr) {
  GtkAllocation place;
  gtk_widget_get_allocation(widget_, &place);
  // The pictures keep every device pixel of the window they show in.
  const int scale = gtk_widget_get_scale_factor(widget_);
  if (!background_) {
    // What the parent paints under the button, taken once.
    background_ = platform::NewImageSurface(place.width, place.height, scale);
    cairo_t* back = cairo_create(background_.get());
    // Shifted so that the parent's point under the button's corner lands on (0, 0): for a button
    // at (45, 64), that parent point becomes the snapshot's first pixel.
    cairo_translate(back, -place.x, -place.y);
    parent_->PaintBackground(back);
    cairo_destroy(back);
  }
  struct State {
    platform::SurfacePtr* picture;
    const SkinPicture* source;
    bool brightened;
  };
  const State states[] = {{&normalShown_, normalPicture_.get(), false},
                          {&pressedShown_, pressedPicture_.get(), false},
                          {&hoverShown_, hoverPicture_.get(), true}};
  // At the end of this method the scratch buffer copies its last state onto cr; Draw then replaces
  // that with the picture it chooses.
  OffscreenSurface scratch(cr, {0, 0, place.width, place.height});
  for (const State& state : states) {
    if (*state.picture) continue;
    cairo_t* s = scratch.cr();
    // SOURCE wipes what the previous state left in the shared buffer; OVER then lets the snapshot
    // show through the picture's transparent parts.
    cairo_set_operator(s, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(s, background_.get(), 0, 0);
    cairo_paint(s);
    cairo_set_operator(s, CAIRO_OPERATOR_OVER);
    if (cairo_surface_t* image = state.source->surface()) {
      // At the picture's own size: a larger button shows the snapshot beyond it.
      platform::SurfacePtr brightened;
      // The result is a new surface, so the loaded hover picture stays unchanged.
      if (state.brightened) brightened = ApplyColourMatrix(image, kHoverBrightening);
      platform::SetSourcePicture(s, brightened ? brightened.get() : image, 0, 0);
      cairo_rectangle(s, 0, 0, state.source->Width(), state.source->Height());
      cairo_fill(s);
    }
    *state.picture = CopyOf(scratch.buffer(), place.width, place.height, scale);
  }
  prepared_ = true;
}

gboolean SkinButton::Draw(GtkWidget*, cairo_t* cr, SkinButton* self) {
  // Before SetPictures the button paints nothing: what lies beneath shows.
  if (!self->prepared_ && self->normalPicture_) self->PreparePictures(cr);
  if (!self->prepared_) return TRUE;
  cairo_surface_t* shown = self->normalShown_.get();
  // Pressed needs both flags: dragging off while holding shows the normal picture, and coming back
  // shows the pressed one again.
  if (self->held_ && self->hover_) {
    shown = self->pressedShown_.get();
  } else if (self->hover_) {
    shown = self->hoverShown_.get();
  }
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, shown, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

gboolean SkinButton::Enter(GtkWidget* widget, GdkEventCrossing*, SkinButton* self) {
  // A second enter without a leave between is ignored, so the tooltip is not rebuilt.
  if (self->hover_) return FALSE;
  self->hover_ = true;
  gtk_widget_queue_draw(widget);
  // A fresh tooltip for every entry, shown at once.
  self->tooltip_.reset();
  self->SetTooltip(self->tooltipText_);
  if (self->tooltip_) self->tooltip_->ShowAtPointer();
  return FALSE;
}

gboolean SkinButton::Leave(GtkWidget* widget, GdkEventCrossing*, SkinButton* self) {
  self->hover_ = false;
  gtk_widget_queue_draw(widget);
  if (self->tooltip_) self->tooltip_->Hide();
  return FALSE;
}

gboolean SkinButton::Press(GtkWidget* widget, GdkEventButton* press, SkinButton* self) {
  // The extra double- and triple-click events are dropped: every press counts on its own, so two
  // quick clicks are two clicks.
  if (press->type != GDK_BUTTON_PRESS || press->button != GDK_BUTTON_PRIMARY) return TRUE;
  self->held_ = true;
  if (self->tooltip_) self->tooltip_->Hide();
  gtk_widget_queue_draw(widget);
  return TRUE;
}

gboolean SkinButton::Release(GtkWidget* widget, GdkEventButton* release, SkinButton* self) {
  // Without a press that began on this button, a release is no click.
  if (release->button != GDK_BUTTON_PRIMARY || !self->held_) return TRUE;
  self->held_ = false;
  gtk_widget_queue_draw(widget);
  // The release arrives here even when the pointer was dragged away, so its position decides. On
  // an 82 x 34 button x 81 is inside and x 82 is not.
  const bool inside = release->x >= 0 && release->y >= 0 && release->x < gtk_widget_get_allocated_width(widget) &&
                      release->y < gtk_widget_get_allocated_height(widget);
  // Runs last, with held_ cleared and the redraw queued, so a handler that opens another dialog
  // leaves no button looking pressed.
  if (inside && self->clicked_) self->clicked_();
  return TRUE;
}

// The cursor is set on the widget's GdkWindow, which exists only once the widget is realized, so
// Create cannot do it directly.
void SkinButton::Realized(GtkWidget* widget, SkinButton*) {
  GdkCursor* hand = gdk_cursor_new_from_name(gtk_widget_get_display(widget), "pointer");
  if (hand == nullptr) return;
  gdk_window_set_cursor(gtk_widget_get_window(widget), hand);
  g_object_unref(hand);
}
