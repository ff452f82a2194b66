#pragma once
// The main window's modes as the program keeps them, apart from any window: maximised to the work
// area or normal size, fullscreen over both, the minimised-by-button flag the boss key reads, and
// whether the window counts as maximised (zoomed), which decides dragging and double-clicks. Each
// transition updates the state and returns what the window has to do to show it; the window
// applies that (MainWindow::ApplyModeChange).
//
//   WindowModes modes;
//   window.ApplyModeChange(modes.MaximizeToWorkArea());

class WindowModes {
 public:
  enum class Place {
    Keep,      // the window stays where it is
    WorkArea,  // the desktop without its panels
    Normal,    // the normal placement remembered before the window was last zoomed
    WholeScreen,  // the whole primary screen
  };
  enum class Repaint { Nothing, TitleStrip, NormalTitleStrip, WholeWindow };

  struct Change {
    bool rememberNormalPlacement = false;  // the window leaves its normal placement: keep it
    Place place = Place::Keep;
    Repaint repaint = Repaint::Nothing;
    bool operator==(const Change&) const = default;
  };

  // What the boss key does, given whether the window is shown.
  enum class BossKeyStep {
    BringBack,  // minimised by its own button: shown again in its mode
    Hide,
    Show,
  };

  bool fullScreen() const { return fullScreen_; }
  bool maximizedMode() const { return maximizedMode_; }
  bool minimizedByButton() const { return minimizedByButton_ != 0; }
  bool zoomed() const { return zoomed_; }

  // The title strip and its buttons show outside fullscreen; of maximise and restore, restore
  // shows while the window counts as maximised.
  bool titleButtonsShown() const { return !fullScreen_; }
  bool restoreButtonShown() const { return zoomed_; }
  // The game takes the whole window in fullscreen, the area below the strip otherwise.
  bool gameFillsWindow() const { return fullScreen_; }
  // Only a window in normal size follows a drag of its strip.
  bool dragsWithStrip() const { return !zoomed_; }
  // Back from the taskbar in the maximised mode, the window is fitted to the work area again.
  bool refitAfterRestore() const { return maximizedMode_; }

  Change MaximizeToWorkArea();
  Change RestoreNormal();
  void MinimizeByButton() { minimizedByButton_ = 1; }
  // The button also clears the minimised-by-button flag; the hotkey leaves it.
  Change EnterFullScreen(bool fromButton);
  // Nothing outside fullscreen; ends in the maximised mode, or in normal size when the page's
  // fullscreen brought the window there from it. The cancel command also repaints the strip.
  Change LeaveFullScreen(bool fromCancel);
  // The game page entered fullscreen: the window's fullscreen, unless it is in it already.
  Change EnterPageFullScreen();
  // The page left fullscreen: back to the mode before it (LeaveFullScreen), when the page brought
  // the window there and the player has not left it since.
  Change LeavePageFullScreen();
  // A double-click on the strip: a zoomed window goes to normal size, any other is maximised.
  Change DoubleClickStrip();
  BossKeyStep BossKey(bool shown) const;

 private:
  // Zooms the window; the normal placement is remembered only when leaving it.
  Change Zoom(Place place, Repaint repaint);
  Change Unzoom();

  bool fullScreen_ = false;
  bool maximizedMode_ = false;
  int minimizedByButton_ = 0;
  bool zoomed_ = false;
  // In fullscreen for the page, with the mode before it.
  bool pageFullScreen_ = false;
  bool maximizedBeforePage_ = false;
};
