#pragma once
// A tooltip window: a small text beside the pointer, shown and hidden on request (a skinned
// button shows it when the mouse enters and hides it when the mouse leaves or presses).
//
//   platform::Tooltip tip(buttonWidget);
//   tip.SetText("刷新");
//   tip.ShowAtPointer();  ...  tip.Hide();

#include <gtk/gtk.h>
#include <string>

namespace platform {

class Tooltip {
 public:
  // `owner` is the widget the tip belongs to; the tip stays above its window.
  explicit Tooltip(GtkWidget* owner);
  ~Tooltip();
  Tooltip(const Tooltip&) = delete;
  Tooltip& operator=(const Tooltip&) = delete;

  void SetText(const std::string& text);
  // Below and right of the pointer, kept on the pointer's monitor.
  void ShowAtPointer();
  void Hide();

 private:
  GtkWidget* owner_;
  GtkWidget* window_;
  GtkWidget* label_;
};

}  // namespace platform
