#pragma once
// The drill's state and the actions that the main window's buttons run.
//
// Each action is a fixed sequence of state changes and display updates, in
// an order that the pupil can see (the feedback dialog comes last). The
// actions reach the windows only through DrillView.

#include <string>
#include <string_view>

#include "core/catalogue.h"
#include "core/drill_view.h"

namespace srednee {

inline constexpr std::string_view kCheckCaption = "проверить";
inline constexpr std::string_view kRestartCaption = "повторить";
inline constexpr std::string_view kWrongMessage = "Ошибка.";
inline constexpr std::string_view kRightMessage = "Верно! Выбираем следующее задание.";
inline constexpr std::string_view kAllSolvedMessage = "Все задания успешно решены.";

class Drill {
 public:
  explicit Drill(DrillView& view) : view_(view) {}
  Drill(const Drill&) = delete;
  Drill& operator=(const Drill&) = delete;

  // The percentage is written with the separator of the regional settings.
  void setDecimalSeparator(std::string separator) { separator_ = std::move(separator); }
  const std::string& decimalSeparator() const { return separator_; }

  // The counters' first texts, at the end of the main window's creation.
  void showFirstCounters();

  // A click on task button n (by the pupil or from code): open task n.
  void openTask(int n);
  // "проверить" checks the answer; any other caption ("повторить") starts
  // the drill over.
  void checkOrRestart();
  // "начинаем": open the panel and reopen the current task.
  void start();
  // The panel's "выход": close the panel; the drill's state stays.
  void closePanel();
  // The answer field's text has changed to `text`.
  void answerChanged(std::string_view text);

  // State, read-only to everyone but the actions.
  int currentTask() const { return currentTask_; }
  bool solved(int n) const { return solved_.at(n) != 0; }
  int rightAnswers() const { return rightAnswers_; }
  int attempt() const { return attempt_; }
  int errors() const { return errors_; }

 private:
  void showTask(int n);
  void checkAnswer();
  void startOver();
  void closeAnswerRow();

  DrillView& view_;
  std::string separator_ = ",";

  int currentTask_ = 1;
  TaskTable<int> solved_{};
  int rightAnswers_ = 0;
  int attempt_ = 0;
  double percent_ = 0.0;
  int errors_ = 0;
};

}  // namespace srednee
