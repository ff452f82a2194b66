// The drop of an update check against the start of its new build: whichever comes first wins,
// also when both come at the same moment from two threads, and the loser always hears so.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "update/update_check_drop.h"

TEST(UpdateCheckDrop, EitherTheDropOrTheStartOfTheNewBuildWinsNeverBoth) {
  UpdateCheckDrop droppedFirst;
  EXPECT_TRUE(droppedFirst.Drop());
  EXPECT_FALSE(droppedFirst.MayStartNewBuild());
  EXPECT_TRUE(droppedFirst.Drop());
  EXPECT_TRUE(droppedFirst.stopFlag()->load());

  UpdateCheckDrop startedFirst;
  EXPECT_TRUE(startedFirst.MayStartNewBuild());
  EXPECT_FALSE(startedFirst.Drop());
  EXPECT_TRUE(startedFirst.MayStartNewBuild());
  EXPECT_FALSE(startedFirst.stopFlag()->load());

  // Both at once, many times over: exactly one says yes, and the transfers are stopped only when
  // the drop won.
  for (int round = 0; round < 2000; ++round) {
    UpdateCheckDrop drop;
    std::atomic<int> ready{0};
    const auto together = [&ready] {
      ++ready;
      while (ready < 2) {
      }
    };
    bool started = false;
    std::thread check([&] {
      together();
      started = drop.MayStartNewBuild();
    });
    together();
    const bool dropped = drop.Drop();
    check.join();
    ASSERT_NE(dropped, started) << "round " << round;
    ASSERT_EQ(drop.stopFlag()->load(), dropped) << "round " << round;
  }
}
