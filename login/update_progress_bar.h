#pragma once
// The slim bar that shows, over the login screen, how much of a new build has arrived. It lives
// while one update check runs and appears with the first bytes of a download.

#include <cstdint>
#include <gtk/gtk.h>

namespace platform {
class Dialog;
}

class UpdateProgressBar {
 public:
  // `place` is in the host's client coordinates; the bar stays hidden until SetProgress.
  UpdateProgressBar(platform::Dialog& host, const GdkRectangle& place);
  ~UpdateProgressBar();
  UpdateProgressBar(const UpdateProgressBar&) = delete;
  UpdateProgressBar& operator=(const UpdateProgressBar&) = delete;

  void SetProgress(std::int64_t received, std::int64_t total);

  // Width and height the bar is made for.
  static constexpr int kWidth = 360;
  static constexpr int kHeight = 34;

 private:
  static gboolean Draw(GtkWidget* widget, cairo_t* cr, UpdateProgressBar* self);

  platform::Dialog& host_;
  GdkRectangle place_;
  GtkWidget* widget_ = nullptr;
  std::int64_t received_ = 0;
  std::int64_t total_ = 0;
};
