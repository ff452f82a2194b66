#include "platform/window/dialog.h"

#include <gdk/gdkx.h>
#include <gtk/gtkx.h>

#include "platform/start_report.h"
#include "platform/window/primary_monitor.h"
#include "platform/window/window_registry.h"
#include "platform/window/window_shape.h"
#include "platform/window/x11_message_channel.h"

namespace platform {

namespace {

// The process's first window on screen is the word its starter may wait for (start_report.h).
gboolean ReportFirstWindow(GtkWidget*, GdkEvent*, gpointer) {
  ReportStartStage(StartStage::kFirstWindow);
  return FALSE;
}

// The window of another process that holds a plug: the top-level X window above it.
::Window EmbedderOf(::Window plug) {
  Display* display = gdk_x11_get_default_xdisplay();
  ::Window window = plug;
  for (;;) {
    ::Window root = 0;
    ::Window parent = 0;
    ::Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count) == 0) return 0;
    if (children != nullptr) XFree(children);
    if (parent == root || parent == 0) return window == plug ? 0 : window;
    window = parent;
  }
}

// An X window's place on the screen, in device pixels.
GdkRectangle ScreenPlaceOf(::Window window) {
  Display* display = gdk_x11_get_default_xdisplay();
  XWindowAttributes attributes;
  ::Window child = 0;
  int x = 0;
  int y = 0;
  if (XGetWindowAttributes(display, window, &attributes) == 0 ||
      XTranslateCoordinates(display, window, attributes.root, 0, 0, &x, &y, &child) == 0) {
    return {0, 0, 0, 0};
  }
  return {x, y, attributes.width, attributes.height};
}

}  // namespace

Dialog::Dialog(Dialog* owner, WindowStyle style) : owner_(owner), style_(style) {}

Dialog::~Dialog() { Destroy(); }

bool Dialog::Create() {
  if (toplevel_ != nullptr) return true;
  if (gdk_display_get_default() == nullptr) return false;

  // A plug is not embedded yet: a socket of another process takes it in by its handle.
  toplevel_ = style_.plug ? gtk_plug_new(0) : gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWindow* window = GTK_WINDOW(toplevel_);
  gtk_window_set_decorated(window, !style_.borderless);
  if (owner_ != nullptr && owner_->toplevel_ != nullptr && !owner_->style_.plug) {
    gtk_window_set_transient_for(window, owner_->gtkWindow());
  }
  if (style_.perPixelAlpha) {
    // The visual is fixed when the X window is made: with a compositor the window gets an alpha
    // channel, without one it is cut to the picture's shape.
    GdkScreen* screen = gtk_widget_get_screen(toplevel_);
    GdkVisual* rgba = gdk_screen_is_composited(screen) ? gdk_screen_get_rgba_visual(screen) : nullptr;
    if (rgba != nullptr) gtk_widget_set_visual(toplevel_, rgba);
    rgbaVisual_ = rgba != nullptr;
    gtk_widget_set_app_paintable(toplevel_, TRUE);
  }
  g_signal_connect(toplevel_, "key-press-event", G_CALLBACK(PressKey), this);
  g_signal_connect(toplevel_, "delete-event", G_CALLBACK(CloseRequested), this);
  g_signal_connect(toplevel_, "map-event", G_CALLBACK(ReportFirstWindow), nullptr);

  content_ = gtk_layout_new(nullptr, nullptr);
  gtk_widget_add_events(content_, GDK_BUTTON_PRESS_MASK | GDK_BUTTON1_MOTION_MASK);
  g_signal_connect(content_, "draw", G_CALLBACK(DrawContent), this);
  g_signal_connect(content_, "button-press-event", G_CALLBACK(PressContent), this);
  g_signal_connect(content_, "motion-notify-event", G_CALLBACK(DragContent), this);
  g_signal_connect(content_, "size-allocate", G_CALLBACK(ContentAllocated), this);
  gtk_container_add(GTK_CONTAINER(toplevel_), content_);
  gtk_widget_show(content_);

  gtk_widget_realize(toplevel_);
  handle_ = GDK_WINDOW_XID(gtk_widget_get_window(toplevel_));
  // Over a plug's owner means over the window of the other process that shows the plug.
  if (const ::Window embedder = EmbedderOfOwner(); embedder != 0) {
    GdkWindow* foreign = gdk_x11_window_foreign_new_for_display(gdk_display_get_default(), embedder);
    if (foreign != nullptr) {
      gdk_window_set_transient_for(gtk_widget_get_window(toplevel_), foreign);
      g_object_unref(foreign);
    }
  }
  window_registry::Add(handle_, this);
  x11_message_channel::StartReceiving();

  OnCreate();
  return true;
}

int Dialog::RunModal() {
  ended_ = false;
  result_ = -1;
  if (!Create()) return -1;
  // OnCreate may already have ended the modal run.
  if (!ended_) {
    gtk_window_set_modal(gtkWindow(), TRUE);
    gtk_window_present(gtkWindow());
    modalLoop_ = g_main_loop_new(nullptr, FALSE);
    g_main_loop_run(modalLoop_);
    g_main_loop_unref(modalLoop_);
    modalLoop_ = nullptr;
  }
  Destroy();
  return result_;
}

void Dialog::EndModal(int result) {
  result_ = result;
  ended_ = true;
  Hide();
  if (modalLoop_ != nullptr) g_main_loop_quit(modalLoop_);
}

void Dialog::Destroy() {
  if (shapeUpdate_ != 0) g_source_remove(shapeUpdate_);
  shapeUpdate_ = 0;
  if (layoutSettled_ != 0) g_source_remove(layoutSettled_);
  layoutSettled_ = 0;
  if (toplevel_ == nullptr) return;
  window_registry::Remove(handle_);
  handle_ = 0;
  g_signal_handlers_disconnect_by_data(content_, this);
  g_signal_handlers_disconnect_by_data(toplevel_, this);
  gtk_widget_destroy(toplevel_);
  toplevel_ = nullptr;
  content_ = nullptr;
}

void Dialog::Show() {
  if (toplevel_ == nullptr) return;
  gtk_widget_show(toplevel_);
  // What changed while the window was hidden has not been cut yet.
  if (colorKeyed_) RefreshShape();
}

void Dialog::Hide() {
  if (toplevel_ != nullptr) gtk_widget_hide(toplevel_);
}

bool Dialog::IsVisible() const { return toplevel_ != nullptr && gtk_widget_get_visible(toplevel_); }

void Dialog::SetTitle(const std::string& title) {
  if (toplevel_ != nullptr) gtk_window_set_title(gtkWindow(), title.c_str());
}

int Dialog::ScaleFactor() const { return toplevel_ == nullptr ? 1 : gtk_widget_get_scale_factor(toplevel_); }

void Dialog::SetPlacement(const GdkRectangle& placement) {
  SetPosition(placement.x, placement.y);
  SetSize(placement.width, placement.height);
}

void Dialog::SetPosition(int x, int y) {
  if (toplevel_ != nullptr) gtk_window_move(gtkWindow(), x, y);
}

void Dialog::SetSize(int width, int height) {
  if (toplevel_ == nullptr) return;
  gtk_window_set_default_size(gtkWindow(), width, height);
  gtk_window_resize(gtkWindow(), width, height);
}

GdkRectangle Dialog::Placement() const {
  GdkRectangle rect{0, 0, 0, 0};
  if (toplevel_ == nullptr) return rect;
  gtk_window_get_position(gtkWindow(), &rect.x, &rect.y);
  gtk_window_get_size(gtkWindow(), &rect.width, &rect.height);
  return rect;
}

int Dialog::Width() const { return Placement().width; }

int Dialog::Height() const { return Placement().height; }

unsigned long Dialog::EmbedderOfOwner() const {
  if (owner_ == nullptr || !owner_->style_.plug || owner_->handle_ == 0) return 0;
  return EmbedderOf(owner_->handle_);
}

void Dialog::Center() {
  if (toplevel_ == nullptr) return;
  GdkRectangle area;
  if (const ::Window embedder = EmbedderOfOwner(); embedder != 0) {
    const GdkRectangle device = ScreenPlaceOf(embedder);
    const int scale = ScaleFactor();
    area = {device.x / scale, device.y / scale, device.width / scale, device.height / scale};
  } else if (owner_ != nullptr && owner_->IsVisible()) {
    area = owner_->Placement();
  } else {
    area = PrimaryWorkArea(toplevel_);
    if (area.width == 0) return;  // no monitor to centre on
  }
  SetPosition(area.x + (area.width - Width()) / 2, area.y + (area.height - Height()) / 2);
}

void Dialog::Repaint() {
  if (toplevel_ != nullptr) gtk_widget_queue_draw(toplevel_);
}

void Dialog::RepaintArea(const GdkRectangle& area) {
  if (content_ != nullptr) gtk_widget_queue_draw_area(content_, area.x, area.y, area.width, area.height);
}

void Dialog::PlaceChild(GtkWidget* child, const GdkRectangle& place) {
  if (content_ == nullptr) return;
  if (gtk_widget_get_parent(child) == content_) {
    gtk_layout_move(GTK_LAYOUT(content_), child, place.x, place.y);
  } else {
    gtk_layout_put(GTK_LAYOUT(content_), child, place.x, place.y);
  }
  gtk_widget_set_size_request(child, place.width, place.height);
}

long Dialog::ReceiveFromOtherProcess(unsigned message, long wParam, long lParam) {
  const auto accepted = foreignMessages_.find(message);
  return accepted == foreignMessages_.end() ? 0 : accepted->second(wParam, lParam);
}

void Dialog::OnBackgroundPress(const GdkEventButton& press) {
  if (style_.dragByBackground && press.button == GDK_BUTTON_PRIMARY && press.type == GDK_BUTTON_PRESS) {
    BeginMoveDrag(press);
  }
}

void Dialog::BeginMoveDrag(const GdkEventButton& press) {
  if (toplevel_ == nullptr) return;
  gtk_window_begin_move_drag(gtkWindow(), static_cast<gint>(press.button), static_cast<gint>(press.x_root),
                             static_cast<gint>(press.y_root), press.time);
}

void Dialog::BeginCaptionDrag(const GdkEventButton& press) {
  if (toplevel_ == nullptr || press.button != GDK_BUTTON_PRIMARY) return;
  const GdkRectangle now = Placement();
  int threshold = 8;
  g_object_get(gtk_widget_get_settings(toplevel_), "gtk-dnd-drag-threshold", &threshold, nullptr);
  captionDrag_.Press({static_cast<int>(press.x_root), static_cast<int>(press.y_root)}, {now.x, now.y}, threshold);
}

void Dialog::SetColorKey(std::uint32_t rgb) {
  colorKeyed_ = true;
  colorKey_ = rgb;
  // Nothing shows until the first cut is taken, so the key colour never flashes on the screen.
  if (GdkWindow* window = toplevel_ == nullptr ? nullptr : gtk_widget_get_window(toplevel_)) {
    cairo_region_t* nothing = cairo_region_create();
    SetWindowShape(window, nothing, nothing);
    cairo_region_destroy(nothing);
  }
  RefreshShape();
}

void Dialog::RefreshShape() {
  if (toplevel_ == nullptr || shapeUpdate_ != 0) return;
  // Once the pending layout and drawing have settled.
  shapeUpdate_ = g_idle_add_full(
      G_PRIORITY_LOW,
      [](gpointer data) -> gboolean {
        auto* self = static_cast<Dialog*>(data);
        self->shapeUpdate_ = 0;
        self->ApplyShape();
        return G_SOURCE_REMOVE;
      },
      this, nullptr);
}

void Dialog::ShowLayeredPicture(cairo_surface_t* picture) {
  layeredPicture_.reset(cairo_surface_reference(picture));
  SetSize(PictureWidth(picture), PictureHeight(picture));
  Repaint();
  ApplyShape();  // the picture alone decides the shape: no need to wait for drawing
}

void Dialog::SetOpacity(double opacity) {
  if (toplevel_ != nullptr) gtk_widget_set_opacity(toplevel_, opacity);
}

void Dialog::PaintBackground(cairo_t* cr) {
  if (layeredPicture_ == nullptr) {
    OnPaint(cr);
    return;
  }
  cairo_save(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  SetSourcePicture(cr, layeredPicture_.get(), 0, 0);
  cairo_rectangle(cr, 0, 0, PictureWidth(layeredPicture_.get()), PictureHeight(layeredPicture_.get()));
  cairo_fill(cr);
  cairo_restore(cr);
}

void Dialog::ApplyShape() {
  GdkWindow* window = toplevel_ == nullptr ? nullptr : gtk_widget_get_window(toplevel_);
  if (window == nullptr) return;
  // The window's look in its own device pixels: the cut must match them one for one at any scale.
  const int scale = ScaleFactor();
  cairo_region_t* kept = nullptr;
  if (layeredPicture_ != nullptr) {
    cairo_surface_t* picture = layeredPicture_.get();
    if (PictureScale(picture) == scale) {
      // At the window's scale the window shows the picture pixel for pixel.
      kept = OpaqueRegion(picture);
    } else {
      SurfacePtr shown = NewImageSurface(PictureWidth(picture), PictureHeight(picture), scale);
      cairo_t* cr = cairo_create(shown.get());
      PaintBackground(cr);
      cairo_destroy(cr);
      kept = OpaqueRegion(shown.get());
    }
    // With an alpha channel the compositor shows the picture as it is; only clicks need the cut.
    SetWindowShape(window, rgbaVisual_ ? nullptr : kept, kept);
  } else if (colorKeyed_) {
    // A hidden window is cut when it is shown; a shown one first takes in the layout still
    // pending (children placed or resized since), or the picture would miss them.
    if (!gtk_widget_get_visible(toplevel_)) return;
    gtk_container_check_resize(GTK_CONTAINER(toplevel_));
    const int width = gtk_widget_get_allocated_width(toplevel_);
    const int height = gtk_widget_get_allocated_height(toplevel_);
    SurfacePtr shown = NewImageSurface(width, height, scale);
    cairo_t* cr = cairo_create(shown.get());
    gtk_widget_draw(toplevel_, cr);
    cairo_destroy(cr);
    kept = RegionWithoutColour(shown.get(), colorKey_);
    SetWindowShape(window, kept, kept);
  } else {
    return;
  }
  cairo_region_destroy(kept);
}

gboolean Dialog::DrawContent(GtkWidget* content, cairo_t* cr, Dialog* self) {
  // The layout draws its children after this handler.
  if (gtk_cairo_should_draw_window(cr, gtk_layout_get_bin_window(GTK_LAYOUT(content)))) self->PaintBackground(cr);
  return FALSE;
}

gboolean Dialog::PressContent(GtkWidget*, GdkEventButton* press, Dialog* self) {
  self->OnBackgroundPress(*press);
  return TRUE;
}

gboolean Dialog::DragContent(GtkWidget*, GdkEventMotion* motion, Dialog* self) {
  if ((motion->state & GDK_BUTTON1_MASK) == 0) {
    self->captionDrag_.Cancel();
    return FALSE;
  }
  const auto to = self->captionDrag_.Follow({static_cast<int>(motion->x_root), static_cast<int>(motion->y_root)});
  if (!to) return FALSE;
  self->SetPosition(to->x, to->y);
  return TRUE;
}

gboolean Dialog::PressKey(GtkWidget*, GdkEventKey* key, Dialog* self) { return self->OnKeyPress(*key); }

gboolean Dialog::CloseRequested(GtkWidget*, GdkEvent*, Dialog* self) {
  self->AskToClose();
  return TRUE;  // the window stays until its handler ends or destroys it
}

void Dialog::ContentAllocated(GtkWidget*, GdkRectangle* allocation, Dialog* self) {
  if (self->colorKeyed_) self->RefreshShape();
  if (allocation->width == self->allocated_.width && allocation->height == self->allocated_.height) return;
  self->allocated_ = *allocation;
  if (self->layoutSettled_ != 0) return;
  self->layoutSettled_ = g_idle_add(
      [](gpointer data) -> gboolean {
        auto* dialog = static_cast<Dialog*>(data);
        dialog->layoutSettled_ = 0;
        dialog->OnLayoutSettled(dialog->allocated_.width, dialog->allocated_.height);
        return G_SOURCE_REMOVE;
      },
      self);
}

}  // namespace platform
