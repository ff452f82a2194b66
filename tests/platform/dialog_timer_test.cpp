// Timers and the modal run of a window.
#include <gtest/gtest.h>

#include <optional>

#include "platform/window/dialog.h"
#include "platform/window/timer.h"
#include "tests/support/gui_test_support.h"

namespace {

TEST(Timer, TicksUntilStoppedOrGone) {
  gui_test::StartGui();
  int ones = 0;
  int twos = 0;
  platform::Timer one([&] { ++ones; });
  std::optional<platform::Timer> two;
  two.emplace([&] {
    if (++twos == 3) two->Stop();  // from its own tick
  });
  one.Start(10);
  two->Start(5);
  ASSERT_TRUE(gui_test::PumpUntil([&] { return ones >= 5; }));
  EXPECT_EQ(twos, 3);
  EXPECT_FALSE(two->IsRunning());
  one.Stop();
  const int ticks = ones;
  gui_test::PumpFor(100);
  EXPECT_EQ(ones, ticks);
  int threes = 0;
  {
    platform::Timer three([&] { ++threes; });
    three.Start(10);
  }  // takes its ticks with it
  gui_test::PumpFor(100);
  EXPECT_EQ(threes, 0);
}

// Ends itself from its own creation, and a nested modal run inside a timer's tick.
class Nesting : public platform::Dialog {
 public:
  bool endAtOnce = false;
  int innerAnswer = 0;

 protected:
  void OnCreate() override {
    if (endAtOnce) {
      EndModal(7);
    } else {
      timer_.Start(10);
    }
  }

 private:
  void Nest() {
    timer_.Stop();
    Nesting inner;
    inner.endAtOnce = true;
    innerAnswer = inner.RunModal();
    EndModal(9);
  }

  platform::Timer timer_{[this] { Nest(); }};
};

TEST(DialogModalRun, EndsWithTheResultGiven) {
  gui_test::StartGui();
  Nesting outer;
  EXPECT_EQ(outer.RunModal(), 9);
  EXPECT_EQ(outer.innerAnswer, 7);
  EXPECT_EQ(outer.handle(), 0u);  // destroyed before the answer came back
}

}  // namespace
