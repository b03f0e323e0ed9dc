// The task buttons of a catalogue of any length stay one row that keeps
// clear of its neighbours: inside the panel, short of its close button,
// apart from one another and each at least a pixel wide.

#include <gtest/gtest.h>

#include "core/task_buttons.h"

namespace srednee {
namespace {

// The panel's inside (its 1 px border drawn within its 960 x 575) and its
// close button, which the row must not reach.
constexpr Box kPanelInside{0, 0, 958, 573};
constexpr int kCloseButtonLeft = 816;

class TaskButtonRow : public testing::TestWithParam<int> {};

TEST_P(TaskButtonRow, StaysInsideThePanelAndApart) {
  const int count = GetParam();
  for (int n = 1; n <= count; ++n) {
    const Box b = taskButtonBox(n, count);
    SCOPED_TRACE(testing::Message() << "button " << n << " of " << count);
    EXPECT_GE(b.width, 1);
    EXPECT_GE(b.left, kPanelInside.left);
    EXPECT_GE(b.top, kPanelInside.top);
    EXPECT_LE(b.top + b.height, kPanelInside.top + kPanelInside.height);
    EXPECT_LE(b.left + b.width, kCloseButtonLeft);
    if (n > 1) {
      const Box before = taskButtonBox(n - 1, count);
      EXPECT_LT(before.left + before.width, b.left);
      EXPECT_EQ(before.top, b.top);
    }
  }
}

// One, three (the tests' other lesson), the lesson's ten, the last count at
// the lesson's pitch, the first narrowed one, and the most a row can hold.
INSTANTIATE_TEST_SUITE_P(Counts, TaskButtonRow, testing::Values(1, 3, 10, 16, 17, 40, 110));

}  // namespace
}  // namespace srednee
