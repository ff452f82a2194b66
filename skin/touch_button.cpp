/*
 * Runs a picture button on a GTK drawing area. Create makes the widget and connects its signals,
 * SetImages loads the source pictures, and the next Draw has PreparePictures compose one finished
 * surface per state. The mouse handlers keep m_bHover and m_bHeld up to date and queue a redraw,
 * in which Draw picks the surface. A primary click released inside the button goes to the parent
 * as WM_COMMAND with the control id. The parent is held by plain pointer, so it has to stay alive
 * while the button can still paint or be clicked.
 */
#include "skin/touch_button.h"

#include "skin/colour_matrix.h"
#include "skin/mem_dc.h"

namespace {

// The hover picture is the hover PNG brightened: each colour channel becomes 1.05 × value + 0.05.
constexpr ColourMatrix kHoverBrightening = {{
    {1.05f, 0, 0, 0, 0},
    {0, 1.05f, 0, 0, 0},
    {0, 0, 1.05f, 0, 0},
    {0, 0, 0, 1, 0},
    {0.05f, 0.05f, 0.05f, 0, 1},
}};

// Each state needs a surface of its own because the scratch buffer is painted over for the next
// one. The SOURCE operator copies the pixels as they are, alpha included.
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

CTouchButton::~CTouchButton() { ReleaseWidget(); }

// The handlers go first, so destroying the widget cannot call back into this object. The button's
// own reference goes last and keeps the pointer valid until then; the null makes a second call do
// nothing.
void CTouchButton::ReleaseWidget() {
  if (m_hWnd == nullptr) return;
  g_signal_handlers_disconnect_by_data(m_hWnd, this);
  gtk_widget_destroy(m_hWnd);
  g_object_unref(m_hWnd);
  m_hWnd = nullptr;
}

void CTouchButton::Create(platform::Dialog& parent, int controlId) {
  // A dialog that runs again makes its buttons again.
  ReleaseWidget();
  // The tooltip was made for the old widget. Its text stays in m_strToolTip, from which Enter
  // builds a new one.
  m_pToolTip.reset();
  m_pParent = &parent;
  m_nControlId = controlId;
  m_hWnd = gtk_drawing_area_new();
  // A new widget's reference is floating; sinking it gives the button a reference of its own, so
  // m_hWnd stays valid even if the parent lets the child go.
  g_object_ref_sink(m_hWnd);
  // A drawing area does not ask for these events by itself; without the mask the four mouse
  // handlers would not be called.
  gtk_widget_add_events(m_hWnd, GDK_ENTER_NOTIFY_MASK | GDK_LEAVE_NOTIFY_MASK | GDK_BUTTON_PRESS_MASK |
                                    GDK_BUTTON_RELEASE_MASK);
  g_signal_connect(m_hWnd, "draw", G_CALLBACK(Draw), this);
  g_signal_connect(m_hWnd, "enter-notify-event", G_CALLBACK(Enter), this);
  g_signal_connect(m_hWnd, "leave-notify-event", G_CALLBACK(Leave), this);
  g_signal_connect(m_hWnd, "button-press-event", G_CALLBACK(Press), this);
  g_signal_connect(m_hWnd, "button-release-event", G_CALLBACK(Release), this);
  g_signal_connect(m_hWnd, "realize", G_CALLBACK(Realized), this);
  parent.PlaceChild(m_hWnd, 0, 0, 0, 0);
  gtk_widget_show(m_hWnd);
}

void CTouchButton::MoveWindow(int x, int y, int width, int height) {
  if (m_pParent != nullptr) m_pParent->PlaceChild(m_hWnd, x, y, width, height);
}

void CTouchButton::ShowWindow(bool show) {
  if (m_hWnd == nullptr) return;
  gtk_widget_set_visible(m_hWnd, show);
  if (!show && m_pToolTip) m_pToolTip->Hide();
}

bool CTouchButton::SetImages(std::uint32_t normalId, std::uint32_t hoverId, std::uint32_t pressedId) {
  m_pImgHover = std::make_unique<CGdiPlusBitmapResource>();
  m_pImgNormal = std::make_unique<CGdiPlusBitmapResource>();
  m_pImgDown = std::make_unique<CGdiPlusBitmapResource>();
  // Before Create there is no parent to ask, so the pictures are loaded for scale 1.
  const int scale = m_pParent != nullptr ? m_pParent->ScaleFactor() : 1;
  const bool hoverLoaded = m_pImgHover->Load(hoverId, scale);
  m_pImgNormal->Load(normalId, scale);
  m_pImgDown->Load(pressedId, scale);
  if (m_hWnd != nullptr) gtk_widget_queue_draw(m_hWnd);
  return hoverLoaded;
}

void CTouchButton::SetToolTip(const std::string& text, bool activate) {
  if (text.empty() || m_hWnd == nullptr) return;
  if (!m_pToolTip) m_pToolTip = std::make_unique<platform::Tooltip>(m_hWnd);
  m_strToolTip = text;
  m_pToolTip->SetText(text);
  m_pToolTip->SetActive(activate);
}

void CTouchButton::PreparePictures(cairo_t* cr) {
  GtkAllocation place;
  gtk_widget_get_allocation(m_hWnd, &place);
  // The pictures keep every device pixel of the window they show in.
  const int scale = gtk_widget_get_scale_factor(m_hWnd);
  if (!m_dcBack) {
    // What the parent paints under the button, taken once.
    m_dcBack = platform::NewImageSurface(place.width, place.height, scale);
    cairo_t* back = cairo_create(m_dcBack.get());
    // Moves the parent's painting so that the button's corner falls on the snapshot's origin: for
    // a button at (45, 64), the parent's pixel (45, 64) lands at (0, 0).
    cairo_translate(back, -place.x, -place.y);
    m_pParent->PaintBackground(back);
    cairo_destroy(back);
  }
  struct State {
    platform::SurfacePtr* picture;
    const CGdiPlusBitmapResource* source;
    bool brightened;
  };
  const State states[] = {{&m_dcNormal, m_pImgNormal.get(), false},
                          {&m_dcDown, m_pImgDown.get(), false},
                          {&m_dcHover, m_pImgHover.get(), true}};
  CMyMemDC scratch(cr, {0, 0, place.width, place.height});
  for (const State& state : states) {
    if (*state.picture) continue;
    cairo_t* s = scratch.cr();
    // All three rounds share the scratch buffer. Painting the snapshot with SOURCE wipes out the
    // previous state's picture, and OVER then blends the PNG's transparent parts with it.
    cairo_set_operator(s, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(s, m_dcBack.get(), 0, 0);
    cairo_paint(s);
    cairo_set_operator(s, CAIRO_OPERATOR_OVER);
    if (cairo_surface_t* image = state.source->image()) {
      // At the picture's own size: a larger button shows the snapshot beyond it.
      platform::SurfacePtr brightened;
      // Only the PNG is brightened, before it is blended, so the parent's pixels keep their look.
      // A channel of 0.5 becomes 1.05 × 0.5 + 0.05 = 0.575.
      if (state.brightened) brightened = ApplyColourMatrix(image, kHoverBrightening);
      platform::SetSourcePicture(s, brightened ? brightened.get() : image, 0, 0);
      cairo_rectangle(s, 0, 0, state.source->Width(), state.source->Height());
      cairo_fill(s);
    }
    *state.picture = CopyOf(scratch.buffer(), place.width, place.height, scale);
  }
  if (m_pdcCurrent == nullptr) m_pdcCurrent = m_dcNormal.get();
  m_bPrepared = true;
}

gboolean CTouchButton::Draw(GtkWidget*, cairo_t* cr, CTouchButton* self) {
  // Before SetImages the button paints nothing: what lies beneath shows.
  if (!self->m_bPrepared && self->m_pImgNormal) self->PreparePictures(cr);
  if (!self->m_bPrepared) return TRUE;
  // The pressed picture needs both flags: while the button is held with the pointer outside, it
  // shows the normal picture.
  if (self->m_bHeld && self->m_bHover) {
    self->m_pdcCurrent = self->m_dcDown.get();
  } else if (self->m_bHover) {
    self->m_pdcCurrent = self->m_dcHover.get();
  } else {
    self->m_pdcCurrent = self->m_dcNormal.get();
  }
  // The prepared surfaces already contain the parent's pixels, so they replace what is there
  // instead of being blended with it.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_set_source_surface(cr, self->m_pdcCurrent, 0, 0);
  cairo_paint(cr);
  return TRUE;
}

gboolean CTouchButton::Enter(GtkWidget* widget, GdkEventCrossing*, CTouchButton* self) {
  // GTK can report an entry again without a leave between, for example around grabs; the tooltip
  // is then left as it is.
  if (self->m_bHover) return FALSE;
  self->m_bHover = true;
  gtk_widget_queue_draw(widget);
  // A fresh tooltip for every entry, shown at once.
  self->m_pToolTip.reset();
  // Here the argument is m_strToolTip itself. When it is empty the call returns at once and no
  // tooltip exists, hence the test below.
  self->SetToolTip(self->m_strToolTip, true);
  if (self->m_pToolTip) self->m_pToolTip->ShowAtPointer();
  return FALSE;
}

gboolean CTouchButton::Leave(GtkWidget* widget, GdkEventCrossing*, CTouchButton* self) {
  self->m_bHover = false;
  gtk_widget_queue_draw(widget);
  if (self->m_pToolTip) self->m_pToolTip->Hide();
  return FALSE;
}

gboolean CTouchButton::Press(GtkWidget* widget, GdkEventButton* press, CTouchButton* self) {
  // The extra double- and triple-click events are dropped: every press counts on its own, so two
  // quick clicks are two clicks.
  if (press->type != GDK_BUTTON_PRESS || press->button != GDK_BUTTON_PRIMARY) return TRUE;
  self->m_bHeld = true;
  if (self->m_pToolTip) self->m_pToolTip->Hide();
  gtk_widget_queue_draw(widget);
  return TRUE;
}

gboolean CTouchButton::Release(GtkWidget* widget, GdkEventButton* release, CTouchButton* self) {
  if (release->button != GDK_BUTTON_PRIMARY || !self->m_bHeld) return TRUE;
  self->m_bHeld = false;
  gtk_widget_queue_draw(widget);
  // While the mouse button is held, GTK's implicit grab delivers the release here even from
  // outside, so the position decides whether it was a click. The far edges are excluded: at a
  // width of 82, x has to be below 82.
  const bool inside = release->x >= 0 && release->y >= 0 && release->x < gtk_widget_get_allocated_width(widget) &&
                      release->y < gtk_widget_get_allocated_height(widget);
  // The parent's handler comes last, after the held state is cleared and the redraw queued, and
  // the button's members are not touched afterwards.
  if (inside) self->m_pParent->HandleMessage(platform::WM_COMMAND, self->m_nControlId, 0);
  return TRUE;
}

// The cursor belongs to the widget's GdkWindow, which exists only from realization on. If the
// cursor theme has no such cursor, the default one stays.
void CTouchButton::Realized(GtkWidget* widget, CTouchButton*) {
  GdkCursor* hand = gdk_cursor_new_from_name(gtk_widget_get_display(widget), "pointer");
  if (hand == nullptr) return;
  gdk_window_set_cursor(gtk_widget_get_window(widget), hand);
  g_object_unref(hand);
}
