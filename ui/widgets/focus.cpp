#include "ui/widgets/focus.h"

namespace srednee::ui {

void setEnabledKeepingFocus(QWidget& control, bool enabled) {
  if (!enabled && control.window()->focusWidget() == &control) control.clearFocus();
  control.setEnabled(enabled);
}

void setTabCycle(QWidget& window, const std::vector<QWidget*>& controls) {
  // setTabOrder ignores a widget that cannot take the focus by Tab, so the
  // window takes it just for linking itself in front of the first control.
  const Qt::FocusPolicy policy = window.focusPolicy();
  window.setFocusPolicy(Qt::TabFocus);
  QWidget* previous = &window;
  for (QWidget* control : controls) {
    QWidget::setTabOrder(previous, control);
    previous = control;
  }
  window.setFocusPolicy(policy);
}

void focusFirstControl(QWidget& window) {
  for (QWidget* w = window.nextInFocusChain(); w != &window; w = w->nextInFocusChain()) {
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(&window)) {
      w->setFocus(Qt::ActiveWindowFocusReason);
      return;
    }
  }
}

}  // namespace srednee::ui
