#include "ui/layer/push_button.h"

namespace srednee::ui {

PushButton::PushButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
  // Outside a QDialog only autoDefault buttons take Enter; setting it makes
  // Enter press the focused button on every desktop style.
  setAutoDefault(true);
}

}  // namespace srednee::ui
