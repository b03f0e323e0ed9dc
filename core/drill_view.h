#pragma once
// The seam between the drill and its windows: everything the drill's
// actions show, and nothing more. The views only show what they are told;
// what the pupil does comes to the drill through its actions. The main
// window implements it with real widgets, the page through the binding
// (web/page_view.h), the tests with a recorder.

#include <string>

namespace srednee {

// The controls of the task panel that the actions write.
enum class Control {
  AttemptLabel,    // attempt ordinal, in the gap of "задание     из 10"
  PercentLabel,    // percentage done
  ErrorsLabel,     // number of errors
  StatementLabel,  // the task's statement
  UnitLabel,       // the unit word right of the answer field
  AnswerField,
  CheckButton,  // "проверить" / "повторить"
};

class DrillView {
 public:
  virtual ~DrillView() = default;

  // Caption of a label or button, text of the answer field. The drill
  // keeps what it sets; a view does not report it back as a change.
  virtual void setText(Control control, const std::string& text) = 0;
  virtual void setEnabled(Control control, bool enabled) = 0;

  // The task buttons 1..count of the drill's catalogue.
  virtual void setTaskButtonEnabled(int n, bool enabled) = 0;
  // A click from code: must run Drill::openTask(n) whatever the button's
  // enabled state.
  virtual void clickTaskButton(int n) = 0;

  // The task picture beside the statement becomes task n's.
  virtual void showTaskPicture(int n) = 0;

  // The task panel opened over the title screen, or closed.
  virtual void setPanelOpen(bool open) = 0;

  // The feedback dialog: its message is written first, then it is shown
  // modally; showFeedback returns when the pupil has closed it.
  virtual void setFeedbackMessage(const std::string& message) = 0;
  virtual void showFeedback() = 0;
};

}  // namespace srednee
