#pragma once
// A DrillView that keeps the state of every control and logs every call in
// order, since the order of the display updates is part of the behaviour.
// Like the windows, it only shows: what the pupil types goes to the drill
// through answerChanged, and the drill's own settings of the field do not.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "core/drill.h"
#include "tests/core/field_typing.h"

namespace srednee {

inline const char* controlName(Control c) {
  switch (c) {
    case Control::AttemptLabel: return "attemptLabel";
    case Control::PercentLabel: return "percentLabel";
    case Control::ErrorsLabel: return "errorsLabel";
    case Control::StatementLabel: return "statementLabel";
    case Control::UnitLabel: return "unitLabel";
    case Control::AnswerField: return "answerField";
    case Control::CheckButton: return "checkButton";
  }
  return "?";
}

class RecordingView : public DrillView {
 public:
  explicit RecordingView(const Catalogue& catalogue = kLesson, const Words& words = kRussian)
      : drill(*this, catalogue, words),
        buttons(static_cast<std::size_t>(catalogue.count()) + 1, true) {
    texts[Control::CheckButton] = std::string(words.checkCaption);
    enabled[Control::AnswerField] = true;
    enabled[Control::CheckButton] = false;
  }

  void setText(Control c, const std::string& t) override {
    // The statement is long; the log names the task instead.
    log.push_back(std::string(controlName(c)) +
                  " := " + (c == Control::StatementLabel ? statementName(t) : t));
    texts[c] = t;
  }
  void setEnabled(Control c, bool e) override {
    log.push_back(std::string(controlName(c)) + (e ? " enabled" : " disabled"));
    enabled[c] = e;
  }
  void setTaskButtonEnabled(int n, bool e) override {
    log.push_back("taskButtons[" + std::to_string(n) + (e ? "] enabled" : "] disabled"));
    buttons.at(n) = e;
  }
  void clickTaskButton(int n) override {
    log.push_back("click taskButtons[" + std::to_string(n) + "]");
    drill.openTask(n);
  }
  void showTaskPicture(int n) override { log.push_back("picture " + std::to_string(n)); }
  void setPanelOpen(bool open) override {
    log.push_back(open ? "panel open" : "panel closed");
    panelOpen = open;
  }
  void setFeedbackMessage(const std::string& m) override {
    log.push_back("message " + m);
    message = m;
  }
  void showFeedback() override {
    log.push_back("dialog shown");
    dialogs.push_back(message);
  }

  // The pupil types into the answer field: each key through the filter,
  // and the change handler after each change.
  void type(const std::u32string& keys) {
    for (char32_t key : keys) {
      std::string t = texts[Control::AnswerField];
      if (!typeAtEnd(key, t)) continue;
      texts[Control::AnswerField] = t;
      drill.answerChanged(t);
    }
  }

  // The pupil presses an enabled button; a disabled one cannot be pressed.
  bool pressCheck() {
    if (!enabled[Control::CheckButton]) return false;
    drill.checkOrRestart();
    return true;
  }
  bool pressTask(int n) {
    if (!buttons.at(n)) return false;
    drill.openTask(n);
    return true;
  }

  std::vector<std::string> takeLog() { return std::exchange(log, {}); }

  Drill drill;
  std::map<Control, std::string> texts;
  std::map<Control, bool> enabled;
  std::vector<bool> buttons;  // by task number; [0] unused
  bool panelOpen = false;
  std::string message;
  std::vector<std::string> dialogs;
  std::vector<std::string> log;

 private:
  std::string statementName(const std::string& t) const {
    for (int n = 1; n <= drill.catalogue().count(); ++n) {
      if (drill.catalogue().task(n).statement == t) return "statement " + std::to_string(n);
    }
    return t;
  }
};

}  // namespace srednee
