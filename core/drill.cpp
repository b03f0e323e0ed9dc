/*
 * Runs the lesson: progress is kept in state_ and each change is shown through the given
 * DrillView. Opening a task numbers the attempt and readies the answer row, typed text arrives
 * through answerChanged, and checkOrRestart compares it with the catalogue's text. A wrong answer
 * frees the task for another try, while a right one raises the percentage the first time. Once
 * every task is solved, the same check button starts the lesson over.
 */
#include "core/drill.h"

#include "core/answer_entry.h"
#include "core/number_text.h"

namespace srednee {

Drill::Drill(DrillView& view, const Catalogue& catalogue, const Words& words)
    : view_(view), catalogue_(catalogue), words_(words) {
  // Indexed by task number, so slot 0 stays unused: ten tasks need eleven flags.
  state_.solved.assign(static_cast<std::size_t>(catalogue.count()) + 1, false);
}

void Drill::showPercent() {
  view_.setText(Control::PercentLabel, floatToText(state_.percent, separator_));
}

void Drill::showFirstCounters() {
  showPercent();
  view_.setText(Control::ErrorsLabel, std::to_string(state_.errors));
}

void Drill::openTask(int n) {
  for (int i = 1; i <= catalogue_.count(); ++i) view_.setTaskButtonEnabled(i, !state_.solved[i]);
  // Must follow the loop, which has just enabled n if it is unsolved.
  view_.setTaskButtonEnabled(n, false);
  ++state_.attempt;
  showTask(n);
}

void Drill::clearAnswer() {
  state_.answer.clear();
  view_.setText(Control::AnswerField, "");
}

void Drill::showTask(int n) {
  const Task& task = catalogue_.task(n);
  state_.currentTask = n;
  view_.showTaskPicture(n);
  view_.setText(Control::AttemptLabel, std::to_string(state_.attempt));
  view_.setText(Control::StatementLabel, std::string(task.statement));
  view_.setText(Control::UnitLabel, std::string(task.unit));
  clearAnswer();
  view_.setEnabled(Control::AnswerField, true);
  view_.setEnabled(Control::CheckButton, false);
}

void Drill::checkOrRestart() {
  if (state_.restartOffered) {
    startOver();
  } else {
    checkAnswer();
  }
}

void Drill::closeAnswerRow() {
  clearAnswer();
  view_.setEnabled(Control::AnswerField, false);
  view_.setEnabled(Control::CheckButton, false);
}

void Drill::checkAnswer() {
  const int n = state_.currentTask;
  // Compared as text, not as numbers: where "5,2" is expected, "5,20" is wrong.
  if (catalogue_.answerText(n) != state_.answer) {
    view_.setFeedbackMessage(std::string(words_.wrongMessage));
    ++state_.errors;
    view_.setText(Control::ErrorsLabel, std::to_string(state_.errors));
    // Takes back openTask's increment: a miss on attempt 4 shows 3, and the next task opened is
    // attempt 4 again.
    --state_.attempt;
    view_.setText(Control::AttemptLabel, std::to_string(state_.attempt));
    view_.setTaskButtonEnabled(n, true);
    closeAnswerRow();
  } else {
    view_.setFeedbackMessage(std::string(words_.rightMessage));
    // A task solved before (reopened through "начинаем") is praised again
    // but not counted again: otherwise re-solving one task ten times would
    // report all ten as solved.
    const bool firstTime = !state_.solved[n];
    state_.solved[n] = true;
    closeAnswerRow();
    if (firstTime) {
      ++state_.rightAnswers;
      // Whole for ten tasks: 100 times a count over ten is exact.
      state_.percent = state_.rightAnswers * 100.0 / catalogue_.count();
      showPercent();
      if (state_.rightAnswers == catalogue_.count()) {
        view_.setFeedbackMessage(std::string(words_.allSolvedMessage));
        // closeAnswerRow has just disabled this button, so it is enabled again to offer the
        // restart.
        view_.setEnabled(Control::CheckButton, true);
        state_.restartOffered = true;
        view_.setText(Control::CheckButton, std::string(words_.restartCaption));
      }
    }
  }
  // Comes last, so that the state and the final message are settled before the dialog appears.
  view_.showFeedback();
}

void Drill::startOver() {
  state_.restartOffered = false;
  view_.setText(Control::CheckButton, std::string(words_.checkCaption));
  view_.setEnabled(Control::CheckButton, false);
  state_.rightAnswers = 0;
  state_.attempt = 0;
  state_.percent = 0.0;
  state_.errors = 0;
  showPercent();
  view_.setText(Control::ErrorsLabel, "0");
  state_.currentTask = 1;
  // openTask enables buttons from these flags, so they are cleared before task 1 is clicked.
  state_.solved.assign(state_.solved.size(), false);
  view_.clickTaskButton(state_.currentTask);
}

void Drill::start() {
  view_.setPanelOpen(true);
  view_.clickTaskButton(state_.currentTask);
}

void Drill::closePanel() { view_.setPanelOpen(false); }

void Drill::answerChanged(std::string_view text) {
  state_.answer = text;
  if (answerEnablesCheck(text)) view_.setEnabled(Control::CheckButton, true);
}

}  // namespace srednee
