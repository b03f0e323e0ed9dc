#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "ui/unit1.h"
#include "ui/unit2.h"

namespace srednee::ui {

namespace {

// The main window is a plain QWidget, which Qt reports as a client area;
// as a window it gets the window's activation events that screen readers
// announce. The feedback dialog tells the outcome of a check, as a message
// box does.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
  if (className == QLatin1String(TForm1::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (className == QLatin1String(TForm2::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  }
  return nullptr;
}

// Installed when the program loads: Qt keeps the first interface it made
// for an object, and the windows' constructors already send events.
void installAccessibleWindows() { QAccessible::installFactory(accessibleWindow); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleWindows)

}  // namespace

void describeMainWindow(TForm1& form) {
  form.Lbl_nz->setAccessibleDescription("номер попытки");
  form.Lbl_proc->setAccessibleDescription("процент выполнения");
  form.Lbl_oshibka->setAccessibleDescription("число ошибок");
  // The label names the field; its text has no "&", so no shortcut comes
  // with it.
  form.Label7->setBuddy(form.Ed_otvet);
  describeAnswerUnit(form, form.Lbl_pristavka->text());
}

void describeAnswerUnit(TForm1& form, const QString& unit) {
  form.Ed_otvet->setAccessibleDescription(unit);
}

void describeFeedbackDialog(TForm2& dialog) { dialog.setAccessibleName("Результат проверки"); }

void announceFeedback(TForm2& dialog) {
  // A reader announces a window that becomes active by its name and its
  // description (over AT-SPI that is the dialog's window:activate, which Qt
  // sends once the window system activates it, after this); readers that do
  // not read a dialog's labels by themselves get the message so. Qt's AT-SPI
  // bridge passes the Alert event on to nobody; other bridges announce
  // alerts by it.
  dialog.setAccessibleDescription(dialog.Label1->text());
  QAccessibleEvent alert(&dialog, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace srednee::ui
