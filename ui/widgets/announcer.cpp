#include "ui/widgets/announcer.h"

#include <QAccessibleWidget>

namespace srednee::ui {

namespace {

QAccessibleInterface* accessibleAnnouncer(const QString& className, QObject* object) {
  if (className == QLatin1String(Announcer::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Notification);
  }
  return nullptr;
}

// Installed when the program loads: Qt keeps the first interface it made
// for an object.
void installAccessibleAnnouncer() { QAccessible::installFactory(accessibleAnnouncer); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleAnnouncer)

}  // namespace

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announcer::announce(const QString& text) {
  // Out of sight and back, so that the same text is said again too.
  hide();
  setAccessibleName(text);
  show();
}

}  // namespace srednee::ui
