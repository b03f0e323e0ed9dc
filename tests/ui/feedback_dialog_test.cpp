// The feedback dialog: its looks, its frame, and how it closes.

#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include "testkit/window_parts.h"
#include "ui/feedback_dialog.h"
#include "ui/widgets/modal.h"

using namespace srednee::ui;

class FeedbackDialogTest : public QObject {
  Q_OBJECT

  // Shows the dialog modally, runs `during` once it is up, and closes it
  // with "Ok" if `during` did not; returns whether `during` closed it.
  bool runModal(FeedbackDialog& dialog, const std::function<void()>& during) {
    bool stillUpAfter = false;
    QTimer::singleShot(0, &dialog, [&] {
      during();
      stillUpAfter = dialog.isVisible();
      if (stillUpAfter) parts(dialog).okButton->click();
    });
    dialog.exec();
    return !stillUpAfter;
  }

 private slots:
  void layout() {
    FeedbackDialog dialog;
    QVERIFY(dialog.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(dialog.size(), QSize(419, 133));
    QCOMPARE(dialog.palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(parts(dialog).messageLabel->geometry(), QRect(8, 8, 281, 81));
    // Arial's stand-in built into the program.
    QCOMPARE(QFontInfo(parts(dialog).messageLabel->font()).family(), QString("Srednee Sans"));
    QCOMPARE(QFontInfo(parts(dialog).okButton->font()).family(), QString("Srednee Sans Wide"));
    QCOMPARE(parts(dialog).messageLabel->font().pixelSize(), 27);
    QCOMPARE(parts(dialog).messageLabel->palette().color(QPalette::WindowText), QColor(128, 0, 0));
    QCOMPARE(parts(dialog).picture->geometry(), QRect(295, 1, 123, 120));
    QCOMPARE(parts(dialog).okButton->geometry(), QRect(168, 96, 75, 25));
    QCOMPARE(parts(dialog).okButton->text(), QString("Ok"));
    QCOMPARE(parts(dialog).okButton->font().pixelSize(), 19);
    for (QWidget* w : dialog.findChildren<QWidget*>()) {
      if (w != parts(dialog).okButton) QCOMPARE(w->focusPolicy(), Qt::NoFocus);
    }
  }

  void frameCoversExactlyTheOuterRing() {
    FeedbackDialog dialog;
    parts(dialog).messageLabel->setCaption("Ошибка.");
    const QImage image = dialog.grab().toImage();
    const int w = image.width(), h = image.height();
    QCOMPARE(QSize(w, h), QSize(419, 133));
    const QColor grey(128, 128, 128);
    for (int x = 0; x < w; ++x) {
      QCOMPARE(image.pixelColor(x, 0), grey);
      QCOMPARE(image.pixelColor(x, h - 1), grey);
    }
    for (int y = 0; y < h; ++y) {
      QCOMPARE(image.pixelColor(0, y), grey);
      QCOMPARE(image.pixelColor(w - 1, y), grey);
    }
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
    QCOMPARE(image.pixelColor(w - 2, h - 2), QColor(Qt::white));
  }

  // Long messages wrap inside the label and are cut off at its bottom.
  void longMessageIsCutOff() {
    FeedbackDialog dialog;
    parts(dialog).messageLabel->setCaption(
        "Верно! Выбираем следующее задание. И ещё одно, и ещё одно.");
    QCOMPARE(parts(dialog).messageLabel->size(), QSize(281, 81));
    const QImage image = dialog.grab().toImage();
    int inkBelow = 0, inkInside = 0;
    for (int x = 9; x < 160; ++x) {
      for (int y = 10; y < 88; ++y) inkInside += image.pixelColor(x, y) != QColor(Qt::white);
      for (int y = 90; y < 95; ++y) inkBelow += image.pixelColor(x, y) != QColor(Qt::white);
    }
    QVERIFY(inkInside > 100);
    QCOMPARE(inkBelow, 0);
  }

  void closesByOkEnterAndSpaceButNotEscape() {
    FeedbackDialog dialog;
    QWidget* focusAtShow = nullptr;
    QVERIFY(runModal(dialog, [&] {
      focusAtShow = dialog.focusWidget();
      QTest::mouseClick(parts(dialog).okButton, Qt::LeftButton);
    }));
    QCOMPARE(focusAtShow, parts(dialog).okButton);
    QVERIFY(runModal(dialog, [&] { QTest::keyClick(dialog.windowHandle(), Qt::Key_Return); }));
    QVERIFY(runModal(dialog, [&] { QTest::keyClick(dialog.windowHandle(), Qt::Key_Space); }));
    QVERIFY(!runModal(dialog, [&] { QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape); }));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
  }

  // Every showing over a stay-on-top window uses the same native window: a
  // new one (the dialog closed instead of hidden, or its stay-on-top flag
  // changed while hidden) is described to the window system and mapped
  // from scratch before the dialog's first frame. Each showing still ends
  // as a dialog's does.
  void keepsItsNativeWindowFromShowingToShowing() {
    QWidget owner(nullptr, Qt::Window | Qt::WindowStaysOnTopHint);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    FeedbackDialog dialog(&owner);
    const QSignalSpy finished(&dialog, &QDialog::finished);
    QList<WId> windows;
    for (int i = 0; i < 3; ++i) {
      QTimer::singleShot(0, &dialog, [&] {
        windows << dialog.windowHandle()->winId();
        parts(dialog).okButton->click();
      });
      QCOMPARE(showModalOver(dialog, owner), int(QDialog::Rejected));
      QVERIFY(!dialog.isVisible());
    }
    QCOMPARE(windows, QList<WId>(3, windows.value(0)));
    QCOMPARE(finished.count(), 3);
  }

  void centredOnThePrimaryScreenAtTheFirstShowing() {
    QWidget owner;
    FeedbackDialog dialog(&owner);
    QPoint first, second;
    runModal(dialog, [&] { first = dialog.pos(); });
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(first, QPoint((screen.width() - 419) / 2, (screen.height() - 133) / 2));
    dialog.move(first + QPoint(5, 5));
    runModal(dialog, [&] { second = dialog.pos(); });
    QCOMPARE(second, first + QPoint(5, 5));
  }
};

QTEST_MAIN(FeedbackDialogTest)
#include "feedback_dialog_test.moc"
