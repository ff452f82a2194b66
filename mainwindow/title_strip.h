#pragma once
// The main window's title strip: the top 30 pixels of the window, with the logo, the server name
// ("[ name ]") and the nine buttons of kTitleButtons. It paints itself as part of the window's own
// painting, lays its buttons out for the window's width, and turns presses on its own pixels into a
// drag of the window or a double-click. The window decides when it shows (not in fullscreen) and
// what its buttons and its double-click do.
//
//   TitleStrip strip_{*this, [this] { OnStripDoubleClicked(); }};
//   strip_.Create({{TitleButton::kClose, [this] { AskToExit(); }}, ...});  // in OnCreate
//   strip_.LayOut(width);
//   strip_.Paint(cr, width);

#include <array>
#include <functional>
#include <map>
#include <string>

#include "mainwindow/title_buttons.h"
#include "platform/window/dialog.h"
#include "platform/window/surface_ptr.h"
#include "skin/skin_button.h"

class TitleStrip {
 public:
  TitleStrip(platform::Dialog& window, std::function<void()> doubleClicked);

  // Makes the buttons, each doing its action, and loads the strip's pictures (once the window
  // exists).
  void Create(const std::map<TitleButton, std::function<void()>>& actions);
  void SetServerName(std::string name) { serverName_ = std::move(name); }

  // Every button at its place for a client area `width` pixels wide.
  void LayOut(int width);
  // The buttons show or hide with the strip; of maximise and restore, `restore` tells which.
  void ShowButtons(bool shown, bool restore);
  // Paints the strip, `width` pixels wide, onto the window's own pixels.
  void Paint(cairo_t* cr, int width);
  // Asks for the strip to be painted again over `width` pixels.
  void Repaint(int width);

  // A press on the strip's own pixels (not on a button): a left press starts dragging the window
  // when `windowMoves`, a left double-click runs the double-click action.
  void Press(const GdkEventButton& press, bool windowMoves);

 private:
  // Showing a button raises it: every one goes back to its place in the stack.
  void Restack();

  platform::Dialog& window_;
  std::function<void()> doubleClicked_;
  std::array<SkinButton, kTitleButtons.size()> buttons_;  // in the order of kTitleButtons
  std::string serverName_;
  platform::SurfacePtr left_;    // the left end with the logo
  platform::SurfacePtr middle_;  // tiled
  platform::SurfacePtr right_;   // the right end
};
