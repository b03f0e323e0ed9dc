#pragma once
// The ten tasks of the drill, fixed at build time.
//
// Every table is indexed by the task number 1..10, the same number that is
// the caption and the tag of the task's button; element 0 is unused.

#include <array>
#include <string>
#include <string_view>

namespace srednee {

inline constexpr int kTaskCount = 10;

template <typename T>
using TaskTable = std::array<T, kTaskCount + 1>;

// The statement the pupil reads (UTF-8). Runs of spaces and the no-break
// spaces of task 7 are part of the texts.
extern const TaskTable<std::string_view> statements;
// The value that counts as the right answer.
extern const TaskTable<double> answers;
// Unit word shown right of the answer field; empty means none.
extern const TaskTable<std::string_view> units;

// The one text the check accepts for task n. The answer field can only
// ever produce a decimal comma, so the expected texts always use "," —
// whatever the regional settings say — or task 9 could not be typed.
std::string answerText(int n);

}  // namespace srednee
