// The caption drag without a window: the press, the threshold, the following, and the end.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/window/caption_drag.h"

namespace {

using platform::CaptionDrag;

// One call on the drag under test. Only Move steps have their expected value compared, so Press
// and Cancel leave it empty.
struct Step {
  enum Kind { Press, Move, Cancel } kind;
  GdkPoint pointer;
  std::optional<GdkPoint> expected;  // for Move: where the window goes, or nothing
};

struct Case {
  const char* name;
  std::vector<Step> steps;
};

TEST(CaptionDrag, TheWindowFollowsOnlyPastTheThresholdAndUntilTheDragEnds) {
  // The threshold itself still counts as staying put: from a press at 10, moves to 18 and 2 (8
  // away) give nothing, while 19 (9 away) starts the following.
  constexpr int kThreshold = 8;
  // Every press gets this same origin, so an expected place is the origin plus pointer minus
  // press, not a sum of earlier moves. Pressed at (10, 10), a pointer at (-40, 70) gives (100 -
  // 50, 200 + 60) = (50, 260).
  const GdkPoint window{100, 200};
  const std::vector<Case> cases = {
      {"no press moves nothing", {{Step::Move, {50, 50}, std::nullopt}}},
      {"within the threshold in both directions stays put",
       {{Step::Press, {10, 10}, {}}, {Step::Move, {18, 2}, std::nullopt}, {Step::Move, {2, 18}, std::nullopt}}},
      {"past the threshold the window keeps the pointer's offset",
       {{Step::Press, {10, 10}, {}}, {Step::Move, {19, 10}, GdkPoint{109, 200}}, {Step::Move, {-40, 70}, GdkPoint{50, 260}}}},
      {"once following, small motions move it too",
       {{Step::Press, {10, 10}, {}}, {Step::Move, {10, 30}, GdkPoint{100, 220}}, {Step::Move, {11, 12}, GdkPoint{101, 202}}}},
      {"a cancelled drag moves nothing until the next press",
       {{Step::Press, {10, 10}, {}}, {Step::Cancel, {}, {}}, {Step::Move, {90, 90}, std::nullopt},
        {Step::Press, {90, 90}, {}}, {Step::Move, {95, 95}, std::nullopt}, {Step::Move, {80, 90}, GdkPoint{90, 200}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh drag for each case keeps one case's press from leaking into the next.
    CaptionDrag drag;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Press:
          drag.Press(step.pointer, window, kThreshold);
          break;
        case Step::Cancel:
          drag.Cancel();
          break;
        case Step::Move: {
          const std::optional<GdkPoint> to = drag.Follow(step.pointer);
          // This has to be an ASSERT: once both sides agree on having a value, reading
          // step.expected below is valid.
          ASSERT_EQ(to.has_value(), step.expected.has_value()) << "at " << step.pointer.x << "," << step.pointer.y;
          if (to) {
            EXPECT_EQ(to->x, step.expected->x);
            EXPECT_EQ(to->y, step.expected->y);
          }
          break;
        }
      }
    }
  }
}

}  // namespace
