#include "web/page_view.h"

#include "core/spoken.h"

namespace srednee::web {

namespace {

// The names page_view.js keys its elements by.
const char* nameOf(Control control) {
  switch (control) {
    case Control::AttemptLabel: return "attemptLabel";
    case Control::PercentLabel: return "percentLabel";
    case Control::ErrorsLabel: return "errorsLabel";
    case Control::StatementLabel: return "statementLabel";
    case Control::UnitLabel: return "unitLabel";
    case Control::AnswerField: return "answerField";
    case Control::CheckButton: return "checkButton";
  }
  return "";
}

}  // namespace

// The counters and the statement go with what a reader is to say of them;
// the other controls with nothing.
void PageView::setText(Control control, const std::string& text) {
  std::string spoken;
  switch (control) {
    case Control::AttemptLabel: spoken = attemptPhrase(words_, text, catalogue_.count()); break;
    case Control::PercentLabel:
      percent_ = text;
      spoken = percentPhrase(words_, text);
      break;
    case Control::ErrorsLabel:
      errors_ = text;
      spoken = errorsPhrase(words_, text);
      break;
    case Control::StatementLabel: spoken = spokenTask(words_, text, {}); break;
    default: break;
  }
  page_.call<void>("setText", std::string(nameOf(control)), text, spoken);
}

void PageView::setEnabled(Control control, bool enabled) {
  page_.call<void>("setEnabled", std::string(nameOf(control)), enabled);
}

void PageView::setTaskButtonEnabled(int n, bool enabled) {
  page_.call<void>("setTaskButtonEnabled", n, enabled);
}

void PageView::clickTaskButton(int n) { page_.call<void>("clickTaskButton", n); }

void PageView::showTaskPicture(int n) {
  const Task& task = catalogue_.task(n);
  page_.call<void>("showTaskPicture", n, std::string(task.picture), std::string(task.pictureText));
}

void PageView::setPanelOpen(bool open) { page_.call<void>("setPanelOpen", open); }

void PageView::setFeedbackMessage(const std::string& message) {
  page_.call<void>("setFeedbackMessage", message);
}

void PageView::showFeedback() {
  page_.call<void>("showFeedback", spokenCounts(words_, percent_, errors_));
}

}  // namespace srednee::web
