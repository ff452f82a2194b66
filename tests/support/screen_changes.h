#pragma once
// Every top-level window shown or hidden on the test's X server, in order, however briefly: the
// server reports each one to the test process, so a window that came and went between two looks
// at the screen is still seen.

#include <cstddef>
#include <gdk/gdk.h>
#include <vector>

namespace gui_test {

class ScreenChanges {
 public:
  ScreenChanges();
  ~ScreenChanges();
  ScreenChanges(const ScreenChanges&) = delete;
  ScreenChanges& operator=(const ScreenChanges&) = delete;

  // A point in the record after everything the server has reported so far.
  std::size_t Mark() const;

  // The first window shown since `mark` at exactly `place`; 0 when none.
  unsigned long ShownAt(std::size_t mark, const GdkRectangle& place) const;
  // The first window shown since `mark` with its top-left corner at `corner`; 0 when none.
  unsigned long ShownFrom(std::size_t mark, GdkPoint corner) const;
  bool HiddenSince(std::size_t mark, unsigned long window) const;

 private:
  struct Change {
    unsigned long window;
    GdkRectangle place;
    bool shown;
  };

  static GdkFilterReturn Record(GdkXEvent* native, GdkEvent*, gpointer data);

  std::vector<Change> changes_;
};

}  // namespace gui_test
