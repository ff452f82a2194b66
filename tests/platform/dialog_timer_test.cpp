// Timers by id and the modal run of a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/window/dialog.h"
#include "tests/support/gui_test_support.h"

namespace {

class Ticker : public platform::Dialog {
 public:
  std::vector<unsigned> ticks;
  long Count(unsigned id) const { return std::count(ticks.begin(), ticks.end(), id); }

 protected:
  void OnTimer(unsigned id) override {
    ticks.push_back(id);
    if (id == 2 && Count(2) == 3) KillTimer(2);  // from its own tick
  }
};

TEST(DialogTimers, TickByIdUntilKilled) {
  gui_test::StartGui();
  Ticker window;
  ASSERT_TRUE(window.Create());
  window.SetTimer(1, 10);
  window.SetTimer(2, 5);
  ASSERT_TRUE(gui_test::PumpUntil([&] { return window.Count(1) >= 5; }));
  EXPECT_EQ(window.Count(2), 3);
  window.KillTimer(1);
  const std::size_t ticks = window.ticks.size();
  gui_test::PumpFor(100);
  EXPECT_EQ(window.ticks.size(), ticks);
  window.SetTimer(3, 10);
  window.DestroyWindow();  // takes its timers with it
  gui_test::PumpFor(100);
  EXPECT_EQ(window.ticks.size(), ticks);
}

// Ends itself from its own initialisation, and a nested modal run inside a timer.
class Nesting : public platform::Dialog {
 public:
  bool endAtOnce = false;
  int innerAnswer = 0;

 protected:
  bool OnInitDialog() override {
    if (endAtOnce) {
      EndDialog(7);
    } else {
      SetTimer(1, 10);
    }
    return true;
  }
  void OnTimer(unsigned) override {
    KillTimer(1);
    Nesting inner;
    inner.endAtOnce = true;
    innerAnswer = inner.DoModal();
    EndDialog(9);
  }
};

TEST(DialogModalRun, EndsWithTheResultGiven) {
  gui_test::StartGui();
  Nesting outer;
  EXPECT_EQ(outer.DoModal(), 9);
  EXPECT_EQ(outer.innerAnswer, 7);
  EXPECT_EQ(outer.handle(), 0u);  // destroyed before the answer came back
}

}  // namespace
