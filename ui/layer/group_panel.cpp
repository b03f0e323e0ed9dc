#include "ui/layer/group_panel.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QResizeEvent>
#include <QStyleOptionGroupBox>

namespace srednee::ui {

namespace {

// A group of controls, as Qt reports a group box, that is not showing while
// it has no height.
class AccessibleGroupPanel : public QAccessibleWidget {
 public:
  explicit AccessibleGroupPanel(GroupPanel* panel)
      : QAccessibleWidget(panel, QAccessible::Grouping) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    if (static_cast<GroupPanel*>(widget())->isOutOfSight()) s.invisible = true;
    return s;
  }
};

QAccessibleInterface* accessibleGroupPanel(const QString& className, QObject* object) {
  if (className == QLatin1String(GroupPanel::staticMetaObject.className())) {
    return new AccessibleGroupPanel(static_cast<GroupPanel*>(object));
  }
  return nullptr;
}

// Installed when the program loads, before any panel can be asked for its
// interface: Qt keeps the first interface it made for an object.
void installAccessibleGroupPanel() { QAccessible::installFactory(accessibleGroupPanel); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleGroupPanel)

}  // namespace

GroupPanel::GroupPanel(QWidget* parent) : QGroupBox(parent) {}

void GroupPanel::paintEvent(QPaintEvent* event) {
  QGroupBox::paintEvent(event);
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  const QRect frame =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, this);
  QPainter(this).fillRect(frame.adjusted(2, 2, -2, -2), Qt::white);
}

void GroupPanel::resizeEvent(QResizeEvent* event) {
  QGroupBox::resizeEvent(event);
  const bool wasOutOfSight = event->oldSize().height() == 0;
  if (wasOutOfSight == isOutOfSight() || !isVisible()) return;
  QAccessibleEvent shown(this, isOutOfSight() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
  QAccessible::updateAccessibility(&shown);
}

}  // namespace srednee::ui
