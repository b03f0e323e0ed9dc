#include "ui/widgets/push_button.h"

#include <QSignalBlocker>

namespace srednee::ui {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Outside a QDialog only autoDefault buttons take Enter; setting it makes
  // Enter press the focused button on every desktop style.
  setAutoDefault(true);
}

// A screen reader's press (QAccessibleButton's press action) is
// animateClick(): the button shows pressed and a timer clicks it 100 ms
// later, without looking at the enabled state again. Disabled meanwhile (a
// modal dialog came up, or the drill disabled it), the button would still
// run its action. The timer is the only one a button without auto-repeat
// runs; its last tick is let through with the button's signals held back.
void PushButton::timerEvent(QTimerEvent* event) {
  if (isEnabled()) {
    QPushButton::timerEvent(event);
    return;
  }
  const QSignalBlocker quiet(this);
  QPushButton::timerEvent(event);
}

}  // namespace srednee::ui
