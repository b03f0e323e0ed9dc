#pragma once
// A push button as the drill's windows use it: Enter and Space press it when
// it has the focus, it carries a tag, and a click from code runs its click
// handler whatever its enabled state. A press that a screen reader started
// is dropped if the button is disabled before it ends.

#include <QPushButton>

namespace srednee::ui {

class PushButton : public QPushButton {
  Q_OBJECT
 public:
  explicit PushButton(const QString& caption, QWidget* parent = nullptr);

  int tag() const { return tag_; }
  void setTag(int tag) { tag_ = tag; }

  // QAbstractButton::click() does nothing on a disabled button; this runs
  // the handlers connected to clicked() in every state.
  void clickFromCode() { emit clicked(false); }

 protected:
  void timerEvent(QTimerEvent* event) override;

 private:
  int tag_ = 0;
};

}  // namespace srednee::ui
