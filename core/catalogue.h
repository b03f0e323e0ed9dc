#pragma once
// A drill's tasks: what each one states, the answer that counts as right,
// its unit word and its picture. The drill, both fronts and the tests take
// the number of tasks and every task's texts from a catalogue; the one the
// program ships is in core/lesson.h.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

namespace srednee {

struct Task {
  // The statement the pupil reads (UTF-8).
  std::string_view statement;
  // The value that counts as the right answer.
  double answer = 0.0;
  // Unit word shown right of the answer field; empty means none.
  std::string_view unit;
  // The picture beside the statement: its file name without the extension,
  // and what it shows, in a few words, for a screen reader.
  std::string_view picture;
  std::string_view pictureText;
};

// The tasks numbered 1..count(), the number that is the caption and the tag
// of the task's button.
class Catalogue {
 public:
  constexpr explicit Catalogue(std::span<const Task> tasks) : tasks_(tasks) {}

  constexpr int count() const { return static_cast<int>(tasks_.size()); }
  const Task& task(int n) const {
    if (n < 1 || n > count()) throw std::out_of_range("no such task");
    return tasks_[static_cast<std::size_t>(n - 1)];
  }

  // The one text the check accepts for task n. The answer field can only
  // ever produce a decimal comma, so the expected texts always use "," —
  // whatever the regional settings say — or "5,2" could not be typed.
  std::string answerText(int n) const;

 private:
  std::span<const Task> tasks_;
};

}  // namespace srednee
