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
  const bool megabytes = total >= 1024 * 1024;
  char text[32];
  std::snprintf(text, sizeof text, megabytes ? "%.1f MB" : "%.1f KB",
                static_cast<double>(bytes) / (megabytes ? 1024.0 * 1024.0 : 1024.0));
  return text;
}

}  // namespace

CUpdateProgressBar::CUpdateProgressBar(platform::Dialog& host, const GdkRectangle& place)
    : m_host(host), m_rcPlace(place) {}

CUpdateProgressBar::~CUpdateProgressBar() {
  if (m_pWidget == nullptr) return;
  gtk_widget_destroy(m_pWidget);
  m_host.RefreshShape();
}

void CUpdateProgressBar::SetProgress(std::int64_t received, std::int64_t total) {
  m_nReceived = received;
  m_nTotal = total;
  if (m_pWidget != nullptr) {
    gtk_widget_queue_draw(m_pWidget);
    return;
  }
  m_pWidget = gtk_drawing_area_new();
  g_signal_connect(m_pWidget, "draw", G_CALLBACK(Draw), this);
  m_host.PlaceChild(m_pWidget, m_rcPlace.x, m_rcPlace.y, m_rcPlace.width, m_rcPlace.height);
  gtk_widget_show(m_pWidget);
  // The bar covers its whole place in colours other than the key, so the window's cut needs
  // taking again only now and when the bar goes.
  m_host.RefreshShape();
}

gboolean CUpdateProgressBar::Draw(GtkWidget* widget, cairo_t* cr, CUpdateProgressBar* self) {
  const int width = gtk_widget_get_allocated_width(widget);
  const int height = gtk_widget_get_allocated_height(widget);
  cairo_set_source_rgba(cr, kPlateRgba[0], kPlateRgba[1], kPlateRgba[2], kPlateRgba[3]);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_rgb(cr, kBorderRgb[0], kBorderRgb[1], kBorderRgb[2]);
  cairo_set_line_width(cr, 1);
  cairo_rectangle(cr, 0.5, 0.5, width - 1, height - 1);
  cairo_stroke(cr);

  const std::string text = "正在下载更新  " + Amount(self->m_nReceived, self->m_nTotal) + " / " +
                           Amount(self->m_nTotal, self->m_nTotal);
  DrawSkinText(cr, text, kFont, {0, 3, width, height - kTrackHeight - 6}, kTextArgb);

  const int trackWidth = width - 2 * kMargin;
  const int trackTop = height - kTrackHeight - 5;
  cairo_set_source_rgb(cr, kTrackRgb[0], kTrackRgb[1], kTrackRgb[2]);
  cairo_rectangle(cr, kMargin, trackTop, trackWidth, kTrackHeight);
  cairo_fill(cr);
  const double share = self->m_nTotal > 0 ? static_cast<double>(self->m_nReceived) / self->m_nTotal : 0.0;
  cairo_set_source_rgb(cr, kFillRgb[0], kFillRgb[1], kFillRgb[2]);
  cairo_rectangle(cr, kMargin, trackTop, trackWidth * std::min(share, 1.0), kTrackHeight);
  cairo_fill(cr);
  return TRUE;
}
