#pragma once
// The drill's state and the actions that the main window's buttons run.
//
// Each action is a fixed sequence of state changes and display updates, in
// an order that the pupil can see (the feedback dialog comes last). The
// actions reach the windows only through DrillView, and only to show: the
// drill keeps what it needs (the answer typed, whether a restart is on
// offer) and never reads a control back.

#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue.h"
#include "core/drill_view.h"
#include "core/lesson.h"
#include "core/words.h"

namespace srednee {

// Everything the drill knows, as one value that tests compare whole.
struct DrillState {
  int currentTask = 1;
  // By task number, [0] unused; a byte a task, as std::vector<bool>'s bits
  // cost the page 2 KB of code.
  std::vector<char> solved;
  int rightAnswers = 0;
  int attempt = 0;
  double percent = 0.0;
  int errors = 0;
  // The answer field's text, as the field last reported it.
  std::string answer;
  // All tasks solved: the check button restarts the drill («повторить»).
  bool restartOffered = false;

  bool operator==(const DrillState&) const = default;
};

class Drill {
 public:
  explicit Drill(DrillView& view, const Catalogue& catalogue = kLesson,
                 const Words& words = kRussian);
  Drill(const Drill&) = delete;
  Drill& operator=(const Drill&) = delete;

  const Catalogue& catalogue() const { return catalogue_; }
  const Words& words() const { return words_; }

  // The percentage is written with the separator of the regional settings.
  void setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }
  const std::string& decimalSeparator() const { return separator_; }

  // The counters' first texts, at the end of the main window's creation.
  void showFirstCounters();

  // A click on task button n (by the pupil or from code): open task n.
  void openTask(int n);
  // "проверить" checks the answer; "повторить", on offer once every task is
  // solved, starts the drill over.
  void checkOrRestart();
  // "начинаем": open the panel and reopen the current task.
  void start();
  // The panel's "выход": close the panel; the drill's state stays.
  void closePanel();
  // The pupil has changed the answer field's text to `text` (typing,
  // pasting, a screen reader's edit); the drill's own settings of the field
  // are not reported back.
  void answerChanged(std::string_view text);

  // State, read-only to everyone but the actions.
  const DrillState& state() const { return state_; }
  int currentTask() const { return state_.currentTask; }
  bool solved(int n) const { return state_.solved.at(n); }

 private:
  void showTask(int n);
  void checkAnswer();
  void startOver();
  void closeAnswerRow();
  void clearAnswer();
  void showPercent();

  DrillView& view_;
  const Catalogue& catalogue_;
  const Words& words_;
  std::string separator_ = ",";
  DrillState state_;
};

}  // namespace srednee
