#pragma once
// The slim bar that shows, over the login screen, how much of a new build has arrived. It lives
// while one update check runs and appears with the first bytes of a download.

#include <cstdint>
#include <gtk/gtk.h>

namespace platform {
class Dialog;
}

class CUpdateProgressBar {
 public:
  // `place` is in the host's client coordinates; the bar stays hidden until SetProgress.
  CUpdateProgressBar(platform::Dialog& host, const GdkRectangle& place);
  ~CUpdateProgressBar();
  CUpdateProgressBar(const CUpdateProgressBar&) = delete;
  CUpdateProgressBar& operator=(const CUpdateProgressBar&) = delete;

  void SetProgress(std::int64_t received, std::int64_t total);

  // Width and height the bar is made for.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 34;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, CUpdateProgressBar* self);

  platform::Dialog& m_host;
  GdkRectangle m_rcPlace;
  GtkWidget* m_pWidget = nullptr;
  std::int64_t m_nReceived = 0;
  std::int64_t m_nTotal = 0;
};
