#pragma once
// Closes the feedback dialog whenever it comes up, after noting what it
// showed. Nothing is asserted while the dialog is up: a failed check would
// return before the close and leave the test hanging in the modal loop.

#include <QApplication>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

#include "testkit/window_parts.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

namespace srednee::ui {

struct DialogSeen {
  QString message;
  bool mainOnTop = true;  // the main window's stay-on-top state meanwhile
  bool dialogActive = false;
  bool mainBlocked = false;  // input to the main window refused
};

class DialogCloser : public QObject {
 public:
  enum class CloseBy { Click, Enter, Space };

  explicit DialogCloser(MainWindow& form, CloseBy how = CloseBy::Click) : form_(form), how_(how) {
    parts(form).feedbackDialog->installEventFilter(this);
  }

  QList<DialogSeen> seen;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { noteAndClose(); });
    return false;
  }

 private:
  void noteAndClose() {
    FeedbackDialog* dialog = parts(form_).feedbackDialog;
    // Offscreen activates a window shortly after it is shown.
    DialogSeen s;
    s.dialogActive =
        QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; }, 2000);
    s.message = parts(*dialog).messageLabel->text();
    s.mainOnTop = form_.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
    s.dialogActive = s.dialogActive && QApplication::activeWindow() == dialog;
    s.mainBlocked = QGuiApplication::modalWindow() == dialog->windowHandle() &&
                    form_.windowHandle() != QGuiApplication::modalWindow();
    seen << s;
    switch (how_) {
      case CloseBy::Click: QTest::mouseClick(parts(*dialog).okButton, Qt::LeftButton); break;
      case CloseBy::Enter: QTest::keyClick(dialog->windowHandle(), Qt::Key_Return); break;
      case CloseBy::Space: QTest::keyClick(dialog->windowHandle(), Qt::Key_Space); break;
    }
    // Whatever went wrong, never leave the test inside the modal loop.
    if (dialog->isVisible()) dialog->reject();
  }

  MainWindow& form_;
  CloseBy how_;
};

}  // namespace srednee::ui
