// The main window's modes without a window: every transition of the title buttons, the strip,
// the hotkeys and the taskbar, from the state the window starts in, with the state it leaves and
// what it asks the window to do.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "mainwindow/window_modes.h"

// Found by gtest next to the type it prints.
std::ostream& operator<<(std::ostream& out, const WindowModes::Change& c) {
  return out << "{remember " << c.rememberNormalPlacement << ", place " << static_cast<int>(c.place)
             << ", repaint " << static_cast<int>(c.repaint) << "}";
}

namespace {

using Change = WindowModes::Change;
using Place = WindowModes::Place;
using Repaint = WindowModes::Repaint;

struct State {
  bool fullScreen;
  bool maximizedMode;
  bool minimizedByButton;
  bool zoomed;
  bool operator==(const State&) const = default;
};

State Of(const WindowModes& modes) {
  return {modes.fullScreen(), modes.maximizedMode(), modes.minimizedByButton(), modes.zoomed()};
}

std::ostream& operator<<(std::ostream& out, const State& s) {
  return out << "{full " << s.fullScreen << ", maximised " << s.maximizedMode << ", minimised-by-button "
             << s.minimizedByButton << ", zoomed " << s.zoomed << "}";
}

// The window after its initialisation: maximised to the work area.
WindowModes Started() {
  WindowModes modes;
  modes.MaximizeToWorkArea();
  return modes;
}

TEST(WindowModes, TheWindowStartsZoomedFromItsNormalPlacement) {
  WindowModes modes;
  EXPECT_EQ(modes.MaximizeToWorkArea(), (Change{true, Place::WorkArea, Repaint::TitleStrip}));
  EXPECT_EQ(Of(modes), (State{false, true, false, true}));
  EXPECT_TRUE(modes.restoreButtonShown());
  EXPECT_TRUE(modes.titleButtonsShown());
  EXPECT_FALSE(modes.dragsWithStrip());
}

TEST(WindowModes, TransitionsLeaveTheirStateAndAskForTheirChange) {
  using Step = std::function<Change(WindowModes&)>;
  const Step maximise = [](WindowModes& m) { return m.MaximizeToWorkArea(); };
  const Step restore = [](WindowModes& m) { return m.RestoreNormal(); };
  const Step minimise = [](WindowModes& m) { m.MinimizeByButton(); return Change{}; };
  const Step fullButton = [](WindowModes& m) { return m.EnterFullScreen(true); };
  const Step fullHotkey = [](WindowModes& m) { return m.EnterFullScreen(false); };
  const Step leaveHotkey = [](WindowModes& m) { return m.LeaveFullScreen(false); };
  const Step leaveCancel = [](WindowModes& m) { return m.LeaveFullScreen(true); };
  const Step doubleClick = [](WindowModes& m) { return m.DoubleClickStrip(); };

  struct Case {
    std::string name;
    std::vector<Step> steps;  // from the started window; the last one's change is checked
    State state;
    Change change;
  };
  const Change toNormal{false, Place::Normal, Repaint::NormalTitleStrip};
  const std::vector<Case> cases = {
      {"restore button", {restore}, {false, false, false, false}, toNormal},
      {"maximise again remembers the normal placement", {restore, maximise}, {false, true, false, true},
       {true, Place::WorkArea, Repaint::TitleStrip}},
      {"double-click on a zoomed strip restores", {doubleClick}, {false, false, false, false}, toNormal},
      {"double-click in normal size maximises", {restore, doubleClick}, {false, true, false, true},
       {true, Place::WorkArea, Repaint::TitleStrip}},
      {"double-click keeps the minimised-by-button flag", {minimise, doubleClick}, {false, false, true, false},
       toNormal},
      {"restore clears the minimised-by-button flag", {minimise, restore}, {false, false, false, false}, toNormal},
      {"fullscreen button from maximised", {fullButton}, {true, true, false, true},
       {false, Place::WholeScreen, Repaint::WholeWindow}},
      {"fullscreen button from normal size remembers the placement", {restore, fullButton},
       {true, false, false, true}, {true, Place::WholeScreen, Repaint::WholeWindow}},
      {"fullscreen button clears the minimised-by-button flag", {minimise, fullButton}, {true, true, false, true},
       {false, Place::WholeScreen, Repaint::WholeWindow}},
      {"fullscreen hotkey keeps the minimised-by-button flag", {minimise, fullHotkey}, {true, true, true, true},
       {false, Place::WholeScreen, Repaint::WholeWindow}},
      {"leaving fullscreen by hotkey ends maximised", {restore, fullHotkey, leaveHotkey},
       {false, true, false, true}, {false, Place::WorkArea, Repaint::Nothing}},
      {"leaving fullscreen by cancel repaints the strip", {fullButton, leaveCancel}, {false, true, false, true},
       {false, Place::WorkArea, Repaint::TitleStrip}},
      {"cancel outside fullscreen does nothing", {restore, leaveCancel}, {false, false, false, false}, Change{}},
  };
  for (const Case& c : cases) {
    WindowModes modes = Started();
    Change last;
    for (const Step& step : c.steps) last = step(modes);
    EXPECT_EQ(Of(modes), c.state) << c.name;
    EXPECT_EQ(last, c.change) << c.name;
    // What shows follows from the state alone.
    EXPECT_EQ(modes.titleButtonsShown(), !c.state.fullScreen) << c.name;
    EXPECT_EQ(modes.gameFillsWindow(), c.state.fullScreen) << c.name;
    EXPECT_EQ(modes.restoreButtonShown(), c.state.zoomed) << c.name;
    EXPECT_EQ(modes.dragsWithStrip(), !c.state.zoomed) << c.name;
    EXPECT_EQ(modes.refitAfterRestore(), c.state.maximizedMode) << c.name;
  }
}

TEST(WindowModes, TheBossKeyBringsBackAWindowMinimisedByItsButtonAndOtherwiseTogglesIt) {
  WindowModes modes = Started();
  EXPECT_EQ(modes.BossKey(true), WindowModes::BossKeyStep::Hide);
  EXPECT_EQ(modes.BossKey(false), WindowModes::BossKeyStep::Show);
  modes.MinimizeByButton();
  EXPECT_EQ(modes.BossKey(false), WindowModes::BossKeyStep::BringBack);
  // Bringing it back in its mode clears the flag.
  modes.MaximizeToWorkArea();
  EXPECT_EQ(modes.BossKey(true), WindowModes::BossKeyStep::Hide);
}

}  // namespace

namespace {

// The game page's fullscreen: the window's, and back to the mode before it only when the page
// brought the window there.
TEST(WindowModes, ThePagesFullscreenReturnsToTheModeBeforeIt) {
  {
    WindowModes modes;
    modes.MaximizeToWorkArea();
    EXPECT_EQ(modes.EnterPageFullScreen(), (Change{false, Place::WholeScreen, Repaint::WholeWindow}));
    EXPECT_TRUE(modes.fullScreen());
    EXPECT_EQ(modes.LeavePageFullScreen().place, Place::WorkArea);
    EXPECT_EQ(Of(modes), (State{false, true, false, true}));
  }
  {
    WindowModes modes;
    modes.RestoreNormal();
    EXPECT_EQ(modes.EnterPageFullScreen(), (Change{true, Place::WholeScreen, Repaint::WholeWindow}));
    EXPECT_EQ(modes.LeavePageFullScreen().place, Place::Normal);
    EXPECT_EQ(Of(modes), (State{false, false, false, false}));
  }
  {
    // Already in fullscreen by F11: the page's leaving keeps it.
    WindowModes modes;
    modes.EnterFullScreen(false);
    EXPECT_EQ(modes.EnterPageFullScreen(), Change{});
    EXPECT_EQ(modes.LeavePageFullScreen(), Change{});
    EXPECT_TRUE(modes.fullScreen());
  }
  {
    // The player left by F11 first: back to normal size too, and the page's leaving afterwards
    // changes nothing.
    WindowModes modes;
    modes.RestoreNormal();
    modes.EnterPageFullScreen();
    EXPECT_EQ(modes.LeaveFullScreen(false).place, Place::Normal);
    EXPECT_EQ(modes.LeavePageFullScreen(), Change{});
    EXPECT_EQ(Of(modes), (State{false, false, false, false}));
  }
}

}  // namespace
