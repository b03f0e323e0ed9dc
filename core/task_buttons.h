#pragma once
// Where the task buttons stand in the task panel, in the panel's pixels at
// the drill's full size: one row right of «задания :», one button a task.
// Both fronts place them by it.

namespace srednee {

struct Box {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// Task n's button (1..count) in a row of count. Up to sixteen buttons keep
// the lesson's 40 px pitch; more are narrowed so that the row still ends
// short of the panel's close button, down to 1 px at 110 buttons.
Box taskButtonBox(int n, int count);

}  // namespace srednee
