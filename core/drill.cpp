/*
 * Runs the drill by changing its counters and pushing each change to view_. Opening a task raises
 * the attempt count and readies the answer row, typing enables the check, and a check updates the
 * score and closes the row. The check button's caption is state too: it decides between checking
 * and starting over. Starting and restarting go through a click on a task button, which leads back
 * to openTask().
 */
#include "core/drill.h"

#include "core/answer_entry.h"
#include "core/number_text.h"

namespace srednee {

void Drill::showFirstCounters() {
  view_.setText(Control::PercentLabel, floatToText(percent_, separator_));
  view_.setText(Control::ErrorsLabel, std::to_string(errors_));
}

void Drill::openTask(int n) {
  // Frees a task that was left unanswered, while solved ones stay disabled.
  for (int i = 1; i <= kTaskCount; ++i) view_.setTaskButtonEnabled(i, solved_[i] == 0);
  view_.setTaskButtonEnabled(n, false);
  ++attempt_;
  showTask(n);
}

void Drill::showTask(int n) {
  currentTask_ = n;
  view_.showTaskPicture(n);
  view_.setText(Control::AttemptLabel, std::to_string(attempt_));
  view_.setText(Control::StatementLabel, std::string(statements.at(n)));
  view_.setText(Control::UnitLabel, std::string(units.at(n)));
  view_.setText(Control::AnswerField, "");
  view_.setEnabled(Control::AnswerField, true);
  // Needed for each new task, because answerChanged() only ever enables the button.
  view_.setEnabled(Control::CheckButton, false);
}

void Drill::checkOrRestart() {
  if (view_.text(Control::CheckButton) == kCheckCaption) {
    checkAnswer();
  } else {
    startOver();
  }
}

void Drill::closeAnswerRow() {
  view_.setText(Control::AnswerField, "");
  view_.setEnabled(Control::AnswerField, false);
  view_.setEnabled(Control::CheckButton, false);
}

void Drill::checkAnswer() {
  if (answerText(currentTask_) != view_.text(Control::AnswerField)) {
    view_.setFeedbackMessage(std::string(kWrongMessage));
    ++errors_;
    view_.setText(Control::ErrorsLabel, std::to_string(errors_));
    // Takes back the increment made by openTask(), so reopening after an error repeats the same
    // number: 4 drops to 3, then returns to 4.
    --attempt_;
    view_.setText(Control::AttemptLabel, std::to_string(attempt_));
    view_.setTaskButtonEnabled(currentTask_, true);
    closeAnswerRow();
  } else {
    view_.setFeedbackMessage(std::string(kRightMessage));
    // A task solved before (reopened through "начинаем") is praised again
    // but not counted again: otherwise re-solving one task ten times would
    // report all ten as solved.
    const bool firstTime = solved_[currentTask_] == 0;
    solved_[currentTask_] = 1;
    closeAnswerRow();
    if (firstTime) {
      ++rightAnswers_;
      percent_ = static_cast<double>(rightAnswers_ * 10);
      view_.setText(Control::PercentLabel, floatToText(percent_, separator_));
      if (rightAnswers_ == kTaskCount) {
        view_.setFeedbackMessage(std::string(kAllSolvedMessage));
        // Must follow closeAnswerRow(), which has just disabled this button.
        view_.setEnabled(Control::CheckButton, true);
        view_.setText(Control::CheckButton, std::string(kRestartCaption));
      }
    }
  }
  view_.showFeedback();
}

void Drill::startOver() {
  view_.setText(Control::CheckButton, std::string(kCheckCaption));
  view_.setEnabled(Control::CheckButton, false);
  rightAnswers_ = 0;
  attempt_ = 0;
  percent_ = 0.0;
  errors_ = 0;
  view_.setText(Control::PercentLabel, floatToText(percent_, separator_));
  view_.setText(Control::ErrorsLabel, "0");
  currentTask_ = 1;
  solved_.fill(0);
  // Comes after the resets, since openTask() enables buttons from solved_ and raises attempt_ from
  // 0 to 1.
  view_.clickTaskButton(currentTask_);
}

void Drill::start() {
  view_.setPanelOpen(true);
  view_.clickTaskButton(currentTask_);
}

void Drill::closePanel() { view_.setPanelOpen(false); }

void Drill::answerChanged(std::string_view text) {
  if (answerEnablesCheck(text)) view_.setEnabled(Control::CheckButton, true);
}

}  // namespace srednee
