#include "ui/accessibility.h"

#include <QAccessibleWidget>

#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

namespace srednee::ui {

namespace {

// The main window is a plain QWidget, which Qt reports as a client area;
// as a window it gets the window's activation events that screen readers
// announce. The feedback dialog tells the outcome of a check, as a message
// box does.
QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
  if (className == QLatin1String(MainWindow::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (className == QLatin1String(FeedbackDialog::staticMetaObject.className())) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::AlertMessage);
  }
  return nullptr;
}

// Installed when the program loads: Qt keeps the first interface it made
// for an object, and the windows' constructors already send events.
void installAccessibleWindows() { QAccessible::installFactory(accessibleWindow); }
Q_CONSTRUCTOR_FUNCTION(installAccessibleWindows)

}  // namespace

void describeMainWindow(MainWindow& mainWindow) {
  mainWindow.attemptLabel->setAccessibleDescription("номер попытки");
  mainWindow.percentLabel->setAccessibleDescription("процент выполнения");
  mainWindow.errorsLabel->setAccessibleDescription("число ошибок");
  // The label names the field; its text has no "&", so no shortcut comes
  // with it.
  mainWindow.answerCaption->setBuddy(mainWindow.answerField);
  describeAnswerUnit(mainWindow, mainWindow.unitLabel->text());
}

void describeAnswerUnit(MainWindow& mainWindow, const QString& unit) {
  mainWindow.answerField->setAccessibleDescription(unit);
}

void describeFeedbackDialog(FeedbackDialog& dialog) {
  dialog.setAccessibleName("Результат проверки");
}

void announceFeedback(FeedbackDialog& dialog) {
  // A reader announces a window that becomes active by its name and its
  // description (over AT-SPI that is the dialog's window:activate, which Qt
  // sends once the window system activates it, after this); readers that do
  // not read a dialog's labels by themselves get the message so. Qt's AT-SPI
  // bridge passes the Alert event on to nobody; other bridges announce
  // alerts by it.
  dialog.setAccessibleDescription(dialog.messageLabel->text());
  QAccessibleEvent alert(&dialog, QAccessible::Alert);
  QAccessible::updateAccessibility(&alert);
}

}  // namespace srednee::ui
