#include "ui/widgets/disabled_field.h"

#include <QEvent>
#include <QLineEdit>

namespace srednee::ui {

namespace {

class TextHold : public QObject {
 public:
  TextHold(QLineEdit& field, int limit) : QObject(&field), limit_(limit) {}

  void follow(QLineEdit& field) const { field.setMaxLength(field.isEnabled() ? limit_ : 0); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::EnabledChange) follow(*static_cast<QLineEdit*>(watched));
    return false;
  }

 private:
  const int limit_;
};

}  // namespace

void holdTextWhileDisabled(QLineEdit& field) {
  auto* hold = new TextHold(field, field.maxLength());
  field.installEventFilter(hold);
  hold->follow(field);
}

}  // namespace srednee::ui
