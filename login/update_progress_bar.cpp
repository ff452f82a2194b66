/*
 * Draws download progress as a small GTK drawing area placed in a host dialog. The widget is made
 * by the first SetProgress call; later calls store the new numbers and queue a redraw, and Draw
 * reads them back through its self pointer. Making and removing the widget both change what the
 * host shows, so each is followed by RefreshShape.
 */
#include "login/update_progress_bar.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/window/dialog.h"
#include "skin/skin_text.h"

namespace {

constexpr SkinFont kFont{"微软雅黑", 12, false};
constexpr std::uint32_t kTextArgb = 0xFFF2E6C8;
// A dark plate, so that the text reads over any picture; never the host's colour key.
constexpr double kPlateRgba[] = {0.07, 0.05, 0.04, 0.92};
constexpr double kBorderRgb[] = {0.55, 0.44, 0.26};
constexpr double kTrackRgb[] = {0.24, 0.20, 0.16};
constexpr double kFillRgb[] = {0.93, 0.70, 0.29};
constexpr int kMargin = 10;
constexpr int kTrackHeight = 4;

// In the unit of the total, so that both numbers read alike.
std::string Amount(std::int64_t bytes, std::int64_t total) {
  // The total picks the unit for both numbers: with a total of 5242880 bytes, 524288 received
  // reads "0.5 MB", while a total of 512000 reads "500.0 KB".
  const bool megabytes = total >= 1024 * 1024;
  char text[32];
  std::snprintf(text, sizeof text, megabytes ? "%.1f MB" : "%.1f KB",
                static_cast<double>(bytes) / (megabytes ? 1024.0 * 1024.0 : 1024.0));
  return text;
}

}  // namespace

UpdateProgressBar::UpdateProgressBar(platform::Dialog& host, const GdkRectangle& place)
    : host_(host), place_(place) {}

UpdateProgressBar::~UpdateProgressBar() {
  // A bar that never got progress has no widget, so the host's shape has not changed.
  if (widget_ == nullptr) return;
  // Draw holds a raw pointer to this object, so the widget must go before the object does.
  gtk_widget_destroy(widget_);
  host_.RefreshShape();
}

void UpdateProgressBar::SetProgress(std::int64_t received, std::int64_t total) {
  received_ = received;
  total_ = total;
  // The numbers are stored above first, so the queued draw sees the new ones.
  if (widget_ != nullptr) {
    gtk_widget_queue_draw(widget_);
    return;
  }
  widget_ = gtk_drawing_area_new();
  g_signal_connect(widget_, "draw", G_CALLBACK(Draw), this);
  host_.PlaceChild(widget_, place_);
  gtk_widget_show(widget_);
  // The bar covers its whole place in colours other than the key, so the window's cut needs
  // taking again only now and when the bar goes.
  host_.RefreshShape();
}

gboolean UpdateProgressBar::Draw(GtkWidget* widget, cairo_t* cr, UpdateProgressBar* self) {
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_set_source_rgba(cr, kPlateRgba[0], kPlateRgba[1], kPlateRgba[2], kPlateRgba[3]);
  // SOURCE writes the plate's colour and alpha over whatever was there instead of blending with
  // it. OVER is restored afterwards so that the edges of text and shapes blend normally.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, kBorderRgb[0], kBorderRgb[1], kBorderRgb[2]);
  cairo_set_line_width(cr, 1);
  // The half-pixel offset centres the one-pixel line on a pixel row or column, which keeps it
  // sharp; width - 1 and height - 1 keep the far edges inside the widget.
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_stroke(cr);

  const std::string text = "正在下载更新  " + Amount(self->received_, self->total_) + " / " +
                           Amount(self->total_, self->total_);
  DrawSkinText(cr, text, kFont, {0, 3, width, height - kTrackHeight - 6}, kTextArgb);

  const int trackWidth = width - 2 * kMargin;
  // At a height of 34 the track runs from 25 to 29, leaving 5 pixels below it.
  const int trackTop = height - kTrackHeight - 5;
  cairo_set_source_rgb(cr, kTrackRgb[0], kTrackRgb[1], kTrackRgb[2]);
  cairo_rectangle(cr, kMargin, trackTop, trackWidth, kTrackHeight);
  cairo_fill(cr);
  // A total of zero or less gives an empty track instead of a division by zero. The limit of 1.0
  // below stops the fill at the track's end if more arrives than announced; at a width of 360 the
  // track is 340 wide, so half a download fills 170.
  const double share = self->total_ > 0 ? static_cast<double>(self->received_) / self->total_ : 0.0;
  cairo_set_source_rgb(cr, kFillRgb[0], kFillRgb[1], kFillRgb[2]);
  cairo_rectangle(cr, kMargin, trackTop, trackWidth * std::min(share, 1.0), kTrackHeight);
  cairo_fill(cr);
  return TRUE;
}
