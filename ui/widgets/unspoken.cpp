#include "ui/widgets/unspoken.h"

#include <QAccessibleWidget>

namespace srednee::ui {

namespace {

constexpr char kUnspoken[] = "srednee_unspoken";

class UnspokenInterface : public QAccessibleWidget {
 public:
  explicit UnspokenInterface(QWidget* w) : QAccessibleWidget(w, QAccessible::StaticText) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.invisible = true;
    return s;
  }
};

QAccessibleInterface* accessibleUnspoken(const QString&, QObject* object) {
  if (object && object->isWidgetType() && object->property(kUnspoken).toBool()) {
    return new UnspokenInterface(static_cast<QWidget*>(object));
  }
  return nullptr;
}

// Installed when the program loads, ahead of any interface made.
void installAccessibleUnspoken() { QAccessible::installFactory(accessibleUnspoken); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleUnspoken)

}  // namespace

void keepFromScreenReaders(QWidget& widget) {
  widget.setProperty(kUnspoken, true);
  // Qt keeps the first interface it made for an object, and one is made as
  // soon as a widget's text or description is set; that one goes, and the
  // next is made by the factory above.
  QAccessibleInterface* made = QAccessible::queryAccessibleInterface(&widget);
  if (made && !dynamic_cast<UnspokenInterface*>(made)) {
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
  }
}

}  // namespace srednee::ui
