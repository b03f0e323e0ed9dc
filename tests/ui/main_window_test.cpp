// The main window through its real widgets: layout, looks, keyboard and the
// whole drill as a pupil runs it.

#include <QClipboard>
#include <QGroupBox>
#include <QMenu>
#include <QSignalSpy>
#include <QTranslator>
#include <QWindow>
#include <QtTest>

#include "core/number_text.h"
#include "testkit/window_parts.h"
#include "tests/ui/dialog_closer.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"
#include "ui/platform/qt_texts.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

// findChild looks among descendants, never at the widget it is called on, so the root's own name
// is compared first. The result is null when nothing has that name, which the callers test with
// QVERIFY.
QWidget* named(QWidget& root, const QString& name) {
  return name == root.objectName() ? &root : root.findChild<QWidget*>(name);
}

QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> form;

  // Waits for activation, not just for the window to appear: the tests below read the
  // application's focus widget and send keys that go to it.
  void show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // A top-level widget has a window handle once its native window exists, so a test calls show()
  // before it uses this, press() or typeIntoAnswer().
  QWindow* window() { return form->windowHandle(); }
  // The key goes to the QWindow, not to a chosen widget, so Qt itself routes it to whatever has
  // the focus. The Tab, Enter and Escape tests depend on that.
  void press(Qt::Key key) { QTest::keyClick(window(), key); }
  // The click gives the field the focus, then each character travels through the window like a
  // real key. Text already in the field is not cleared. toLatin1() turns a character outside
  // Latin-1 into zero, so pass digits, Latin letters and ASCII signs.
  void typeIntoAnswer(const QString& text) {
    QTest::mouseClick(parts(*form).answerField, Qt::LeftButton);
    for (QChar c : text) QTest::keyClick(window(), c.toLatin1());
  }
  // Clicks a control where the pupil would: whatever lies on top at its
  // centre gets the click. (Sent to that widget directly: a click delivered
  // through the QWindow would run the modal dialog inside Qt's delivery of a
  // window-system event, where offscreen cannot activate the dialog.)
  void clickAt(QWidget* w) {
    // For quitButton at (800, 544), 122 by 33, the centre is (60, 16) in the button and (860, 560)
    // in the form. With the task panel open that point belongs to the panel, and the panel gets
    // the click.
    const QPoint inForm = w->mapTo(form.get(), w->rect().center());
    QWidget* top = form->childAt(inForm);
    QVERIFY(top);
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(form.get(), inForm));
  }
  QWidget* focus() { return QApplication::focusWidget(); }
  // The cast is unchecked, so pass nothing but widgets that are QLabels.
  QString text(QWidget* label) { return static_cast<QLabel*>(label)->text(); }

 private slots:
  // Each test function, and each data row of one, starts with a new window, so drill progress,
  // focus and flags do not carry over. Qt Test calls the _data functions before init(), so they
  // must not touch the form.
  void init() { form = std::make_unique<MainWindow>(); }
  void cleanup() { form.reset(); }

  void controlGeometry_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("sizedByText");  // width follows the font used
    const auto row = [](const char* name, const char* parent, QRect g, bool byText = false) {
      QTest::newRow(name) << QString(parent) << g << byText;
    };
    row("titlePicture", "mainWindow", {560, 248, 376, 308});
    row("definitionLabel", "mainWindow", {240, 168, 409, 128}, true);
    row("bannerPicture", "mainWindow", {16, 8, 564, 53});
    row("headerRule", "mainWindow", {16, 64, 953, 2});
    row("subtitleLabel", "mainWindow", {826, 60, 120, 32}, true);
    row("taskPictureHolder1", "mainWindow", {32, 72, 17, 17});
    // The holders stand 24 pixels apart, so the tenth is at 32 + 216 = 248.
    row("taskPictureHolder10", "mainWindow", {32 + 24 * 9, 72, 17, 17});
    row("quitButton", "mainWindow", {800, 544, 122, 33});
    row("startButton", "mainWindow", {565, 544, 122, 33});
    // Height 0 is the closed panel. The rows for its children still hold, because their geometry
    // is relative to the panel and does not depend on how much of it shows.
    row("taskPanel", "mainWindow", {10, 94, 960, 0});
    row("taskButtonsCaption", "taskPanel", {16, 524, 127, 32}, true);
    row("percentCaption", "taskPanel", {688, 12, 250, 32}, true);
    row("percentLabel", "taskPanel", {840, 12, 71, 32});
    row("errorsCaption", "taskPanel", {688, 44, 110, 32}, true);
    row("errorsLabel", "taskPanel", {840, 44, 71, 32});
    row("answerCaption", "taskPanel", {16, 460, 190, 32}, true);
    row("attemptCaption", "taskPanel", {16, 12, 208, 32}, true);
    row("attemptLabel", "taskPanel", {125, 12, 47, 32});
    row("closePanelButton", "taskPanel", {816, 525, 122, 33});
    row("statementPanel", "taskPanel", {16, 80, 925, 370});
    row("statementLabel", "statementPanel", {0, 16, 657, 300});
    row("taskPicture", "statementPanel", {672, 104, 248, 194});
    row("answerField", "taskPanel", {208, 456, 81, 38});
    row("checkButton", "taskPanel", {392, 461, 122, 33});
    row("taskButton1", "taskPanel", {140, 525, 35, 33});
    row("taskButton2", "taskPanel", {180, 525, 35, 33});
    row("taskButton10", "taskPanel", {500, 525, 35, 33});
  }

  void controlGeometry() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizedByText);
    // The row's tag doubles as the object name to look up, so renaming a control means renaming
    // its row as well.
    QWidget* w = named(*form, QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // For text-sized labels the position and height must be exact, while the width may differ by a
    // thirtieth, or by 8 pixels if that is more: 13 for the 409 wide definitionLabel, 8 for the
    // 120 wide subtitleLabel.
    if (sizedByText) {
      QCOMPARE(w->pos(), geometry.topLeft());
      QCOMPARE(w->height(), geometry.height());
      // Hinted and unhinted advances differ by a few per cent.
      QVERIFY2(qAbs(w->width() - geometry.width()) <= qMax(8, geometry.width() / 30),
               qPrintable(QString("width %1").arg(w->width())));
    } else {
      QCOMPARE(w->geometry(), geometry);
    }
  }

  void fontsAndColours_data() {
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QColor>("colour");  // invalid: the system's
    // Without a colour argument the row carries an invalid QColor, and fontsAndColours() then
    // skips the colour comparison.
    const auto row = [](const char* name, const char* family, int px, QColor c = {}) {
      QTest::newRow(name) << QString(family) << px << c;
    };
    for (const char* grey :
         {"definitionLabel", "subtitleLabel", "taskButtonsCaption", "percentCaption",
          "errorsCaption", "attemptCaption", "answerCaption", "unitLabel"}) {
      row(grey, "Srednee Sans", 27, kGrey);
    }
    for (const char* red : {"percentLabel", "errorsLabel", "attemptLabel"})
      row(red, "Srednee Sans", 27, kRed);
    row("statementLabel", "Srednee Sans", 27);
    row("answerField", "Srednee Sans", 27);
    row("taskButton1", "Srednee Sans", 27);
    for (const char* b : {"startButton", "quitButton", "closePanelButton", "checkButton"})
      row(b, "Srednee Sans Wide", 19);
  }

  void fontsAndColours() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);
    QWidget* w = named(*form, QTest::currentDataTag());
    QVERIFY(w);
    // Arial's and Tahoma's stand-ins built into the program, named
    // directly, and drawn.
    QCOMPARE(QFontInfo(w->font()).family(), family);
    // QFontInfo gives the face really used, font() the one asked for. A font asked for as "Arial"
    // and served through a substitution would pass the check above and fail this one.
    QCOMPARE(w->font().family(), QFontInfo(w->font()).family());
    // pixelSize() is -1 for a font set in points, so the sizes have to be set in pixels.
    QCOMPARE(w->font().pixelSize(), pixelSize);
    if (colour.isValid()) QCOMPARE(textColour(w), colour);
  }

  // By the built-in face made from Liberation Sans, of Arial's metrics.
  void arialIsServedByAMetricCompatibleFont() {
    QCOMPARE(QFontInfo(parts(*form).statementLabel->font()).family(), QString("Srednee Sans"));
  }

  void windowItself() {
    QCOMPARE(form->windowTitle(), QString("Коллекция программ к уроку"));
    QCOMPARE(form->size(), QSize(980, 680));
    // Equal minimum and maximum sizes are what keep the window from being resized.
    QCOMPARE(form->minimumSize(), form->maximumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags.testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(form->palette().color(QPalette::Window), QColor(Qt::white));
    QCOMPARE(form->font().pixelSize(), 11);
    QVERIFY(!form->windowIcon().isNull());
  }

  void creationMakesTenTaskButtonsAndTheStartDisplay() {
    // The taskButtons array is used from index 1, so that index, caption and tag are all the
    // task's number.
    for (int i = 1; i <= kTaskCount; ++i) {
      QCOMPARE(parts(*form).taskButtons[i]->text(), QString::number(i));
      QCOMPARE(parts(*form).taskButtons[i]->tag(), i);
      QCOMPARE(parts(*form).taskButtons[i]->parentWidget(), parts(*form).taskPanel);
    }
    QCOMPARE(text(parts(*form).percentLabel), QString("0"));
    QCOMPARE(text(parts(*form).errorsLabel), QString("0"));
    QCOMPARE(parts(*form).checkButton->text(), QString("проверить"));
    QVERIFY(!parts(*form).checkButton->isEnabled());
    QCOMPARE(parts(*form).taskPicture->picture().isEmpty(), true);
    // Closed panel: contents invisible, but enabled.
    QCOMPARE(parts(*form).taskPanel->height(), 0);
    QVERIFY(parts(*form).answerField->isEnabled());
    QVERIFY(parts(*form).taskButtons[5]->isEnabled());
    // isVisibleTo() asks whether the field would show if the form were shown. Zero height does not
    // count as hidden, so this holds only while the panel is closed by its height and not with
    // hide().
    QVERIFY(parts(*form).answerField->isVisibleTo(form.get()));
  }

  void labelsAreTransparentAndWrap() {
    for (auto* l : form->findChildren<TextLabel*>()) {
      QVERIFY2(l->wordWrap() && !l->autoFillBackground(), qPrintable(l->objectName()));
    }
  }

  void openPanelCoversTheTitleScreen() {
    show();
    QCOMPARE(form->childAt(600, 560), parts(*form).startButton);
    clickAt(parts(*form).startButton);
    // From y 94 the open panel reaches down to 669 of the window's 680 pixels.
    QCOMPARE(parts(*form).taskPanel->height(), 575);
    // These points lie on startButton, quitButton, definitionLabel and titlePicture in turn, and
    // each must now hit the panel or something inside it.
    for (QPoint p : {QPoint(600, 560), QPoint(850, 560), QPoint(300, 200), QPoint(700, 300)}) {
      QWidget* top = form->childAt(p);
      QVERIFY(top);
      QVERIFY2(top == parts(*form).taskPanel || parts(*form).taskPanel->isAncestorOf(top),
               qPrintable(top->objectName()));
    }
    // Above y 94 the banner, the line and "тренажер" stay visible.
    QCOMPARE(form->childAt(100, 30), parts(*form).bannerPicture);
    QCOMPARE(form->childAt(500, 64), parts(*form).headerRule);
    QCOMPARE(form->childAt(850, 80), parts(*form).subtitleLabel);
    // The first task button covers only the trailing space of "задания : ".
    const QFontMetrics fm(parts(*form).taskButtonsCaption->font());
    // The caption is about 127 wide from x 16 and so ends near 143, past the button's left edge at
    // 140. The visible text therefore has to fit into 124 pixels.
    QVERIFY(parts(*form).taskButtonsCaption->x() + fm.horizontalAdvance("задания :") <=
            parts(*form).taskButtons[1]->x());
    // x 141 lies in the strip where caption and button overlap, so this checks that the button is
    // stacked above the caption.
    QCOMPARE(parts(*form).taskPanel->childAt(141, 540), parts(*form).taskButtons[1]);
  }

  void tabCycle() {
    show();
    QCOMPARE(focus(), parts(*form).startButton);
    // The panel is closed here, yet its controls take part in the cycle, because they are enabled
    // and not hidden. checkButton is missing from the list because it is disabled at the start.
    QList<QWidget*> expected = {parts(*form).closePanelButton, parts(*form).answerField};
    for (int n = 1; n <= kTaskCount; ++n) expected << parts(*form).taskButtons[n];
    expected << parts(*form).quitButton << parts(*form).startButton;
    for (QWidget* next : expected) {
      press(Qt::Key_Tab);
      QCOMPARE(focus(), next);
    }
    press(Qt::Key_Backtab);
    QCOMPARE(focus(), parts(*form).quitButton);
    // checkButton joins the cycle once it is enabled.
    parts(*form).checkButton->setEnabled(true);
    // Earlier, Tab led from the answer field straight to the first task button; the enabled check
    // button now comes between them.
    parts(*form).answerField->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focus(), parts(*form).checkButton);
  }

  void runTheWholeDrillTwice() {
    show();
    // Must exist before the first check: the click on checkButton returns only after the modal
    // dialog is closed. The size checks below count on one entry in seen for each dialog.
    DialogCloser closer(*form);
    clickAt(parts(*form).startButton);
    for (int round = 0; round < 2; ++round) {
      for (int n = 1; n <= kTaskCount; ++n) {
        // Task 1 is already open, by startButton in the first round and by the restart at the end
        // of the loop body in the second.
        if (n > 1) clickAt(parts(*form).taskButtons[n]);
        QCOMPARE(text(parts(*form).attemptLabel), QString::number(n));
        QCOMPARE(text(parts(*form).statementLabel), QString::fromUtf8(kLesson.task(n).statement));
        QVERIFY(!parts(*form).taskButtons[n]->isEnabled());
        QVERIFY(!parts(*form).checkButton->isEnabled());
        // Task 9 is typed with a point, and the 90 percent expected below shows that this must
        // count as a right answer.
        typeIntoAnswer(n == 9 ? "5.2" : QString::fromStdString(kLesson.answerText(n)));
        QVERIFY(parts(*form).checkButton->isEnabled());
        clickAt(parts(*form).checkButton);
        QCOMPARE(text(parts(*form).percentLabel), QString::number(10 * n));
      }
      // The list grows over both rounds: 10 entries after the first, 20 after the second.
      QCOMPARE(closer.seen.size(), kTaskCount * (round + 1));
      QCOMPARE(closer.seen.last().message, QString("Все задания успешно решены."));
      QCOMPARE(closer.seen.first().message, QString("Верно! Выбираем следующее задание."));
      QCOMPARE(parts(*form).checkButton->text(), QString("повторить"));
      QVERIFY(parts(*form).checkButton->isEnabled());
      for (int i = 1; i <= kTaskCount; ++i) QVERIFY(!parts(*form).taskButtons[i]->isEnabled());
      // The same button now restarts the drill. The unchanged dialog count, the 0 percent and
      // attempt 1 show that task 1 is opened without any message.
      clickAt(parts(*form).checkButton);  // starts over, no dialog
      QCOMPARE(closer.seen.size(), kTaskCount * (round + 1));
      QCOMPARE(text(parts(*form).percentLabel), QString("0"));
      QCOMPARE(text(parts(*form).attemptLabel), QString("1"));
      QCOMPARE(parts(*form).checkButton->text(), QString("проверить"));
    }
    for (const DialogSeen& s : closer.seen) {
      QVERIFY(!s.mainOnTop);
      QVERIFY(s.dialogActive);
      QVERIFY(s.mainBlocked);
    }
  }

  void wrongAnswerAndTheFocusAfterTheDialog() {
    show();
    DialogCloser closer(*form);
    clickAt(parts(*form).startButton);
    // Opening the panel does not move the focus, although startButton is now covered. That is why
    // the focus can come back to it after the dialog.
    QCOMPARE(focus(), parts(*form).startButton);
    typeIntoAnswer("4");
    clickAt(parts(*form).checkButton);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].message, QString("Ошибка."));
    QCOMPARE(text(parts(*form).errorsLabel), QString("1"));
    // Opening the task had made this 1, and the wrong answer takes it back to 0. Reopening below
    // makes it 1 again.
    QCOMPARE(text(parts(*form).attemptLabel), QString("0"));
    QVERIFY(!parts(*form).answerField->isEnabled());
    // Read from the native window's handle, so the flag must be in force there once the dialog is
    // gone, not just noted in the widget.
    QVERIFY(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The focus is back on the covered "начинаем": Enter reopens the task.
    QTRY_COMPARE(focus(), parts(*form).startButton);
    press(Qt::Key_Return);
    QCOMPARE(text(parts(*form).attemptLabel), QString("1"));
    QVERIFY(parts(*form).answerField->isEnabled());
    QCOMPARE(closer.seen.size(), 1);
  }

  // Under the dialog and after it only what changes is repainted; what the
  // window shows must still be what painting it afresh gives: the disabled
  // look under the dialog, the enabled look after, for a wrong answer (the
  // field and the check button disabled meanwhile) and a right one (a task
  // button disabled too), and after a dialog closed at its first frame,
  // before the window's controls were greyed.
  void theWindowShowsWhatPaintingItAfreshGivesUnderAndAfterTheDialog() {
    show();
    // Reads the pixels now on the screen, while afresh() has the widgets paint themselves anew.
    // Both become RGB32 because QImages of different formats do not compare equal.
    const auto onScreen = [this] {
      return form->screen()
          ->grabWindow(form->winId())
          .toImage()
          .convertToFormat(QImage::Format_RGB32);
    };
    const auto afresh = [this] {
      return form->grab().toImage().convertToFormat(QImage::Format_RGB32);
    };
    // Filled while the dialog is open, inside a callback, where a failing QVERIFY would leave just
    // the callback and the dialog would stay open. The results are therefore kept and compared at
    // the end.
    QList<bool> alikeUnder;
    int closed = 0;
    struct OnShow : QObject {
      std::function<void()> then;
      bool atFirstFrame = false;
      bool eventFilter(QObject*, QEvent* e) override {
        const auto when = atFirstFrame ? QEvent::Paint : QEvent::Show;
        // The zero timer lets the dialog finish handling the event before the callback runs, and
        // returning false passes the event on to the dialog.
        if (e->type() == when) QTimer::singleShot(0, this, then);
        return false;
      }
    } closer;
    closer.then = [&] {
      if (!closer.atFirstFrame) {
        // qWaitFor keeps the event loop running, so repaints still pending under the dialog can
        // arrive within the 5 seconds.
        alikeUnder << QTest::qWaitFor([&] { return onScreen() == afresh(); }, 5000);
      }
      parts(*form).feedbackDialog->reject();
      ++closed;
    };
    // One dialog object serves every check, so a single filter sees all three openings.
    parts(*form).feedbackDialog->installEventFilter(&closer);
    clickAt(parts(*form).startButton);
    typeIntoAnswer("4");
    clickAt(parts(*form).checkButton);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen() == afresh(), 5000);
    // Enter on the covered "начинаем" reopens the task.
    QTRY_COMPARE(focus(), parts(*form).startButton);
    press(Qt::Key_Return);
    typeIntoAnswer(QString::fromStdString(kLesson.answerText(1)));
    clickAt(parts(*form).checkButton);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen() == afresh(), 5000);
    // Two entries, for the wrong and the right answer. The third dialog closes at its first frame
    // and adds none.
    QCOMPARE(alikeUnder, QList<bool>({true, true}));
    closer.atFirstFrame = true;
    clickAt(parts(*form).taskButtons[2]);
    typeIntoAnswer("4");
    clickAt(parts(*form).checkButton);
    QCOMPARE(closed, 3);
    QTRY_VERIFY_WITH_TIMEOUT(onScreen() == afresh(), 5000);
  }

  void answerFieldTakesOnlyDigitsAndOneComma() {
    show();
    clickAt(parts(*form).startButton);
    // Minus and letter are dropped, and the point and comma together leave a single comma, which
    // gives "12,3". Ctrl+V must not change that.
    typeIntoAnswer("-1a2.,3");
    QTest::keyClick(window(), 'v', Qt::ControlModifier);
    QCOMPARE(parts(*form).answerField->text(), QString("12,3"));
    QTest::keyClick(window(), Qt::Key_Backspace);
    QCOMPARE(parts(*form).answerField->text(), QString("12,"));
    // Left puts the cursor before the comma in "12,", and Delete then removes it, so the editing
    // keys must get past the filter on typed characters.
    QTest::keyClick(window(), Qt::Key_Left);
    QTest::keyClick(window(), Qt::Key_Delete);
    QCOMPARE(parts(*form).answerField->text(), QString("12"));
  }

  void escapeClosesFromAnyControlAndInsertsNothing() {
    show();
    QSignalSpy closed(form.get(), &MainWindow::closed);
    clickAt(parts(*form).startButton);
    typeIntoAnswer("7");
    press(Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
    // An Escape key event can carry a control character as its text, so the field must be shown
    // not to have taken it in.
    QCOMPARE(parts(*form).answerField->text(), QString("7"));
  }

  void titleScreenExitAndCloseBoxClose() {
    show();
    QSignalSpy closed(form.get(), &MainWindow::closed);
    clickAt(parts(*form).quitButton);
    QCOMPARE(closed.count(), 1);
    // Closing only hides the window, so the same object is shown again, and the spy counts on to
    // 2.
    show();
    form->close();
    QCOMPARE(closed.count(), 2);
  }

  void panelExitKeepsTheDrill() {
    show();
    clickAt(parts(*form).startButton);
    typeIntoAnswer("3");
    clickAt(parts(*form).closePanelButton);
    QCOMPARE(parts(*form).taskPanel->height(), 0);
    QCOMPARE(parts(*form).answerField->text(), QString("3"));
    clickAt(parts(*form).startButton);
    // Coming back through startButton counts as another opening, hence 2, and clears the "3" that
    // had survived closing the panel.
    QCOMPARE(text(parts(*form).attemptLabel), QString("2"));
    QCOMPARE(parts(*form).answerField->text(), QString());
    QVERIFY(!parts(*form).checkButton->isEnabled());
  }

  // The field's menu speaks Russian and offers only what may change the
  // text: pasting, besides copying and selecting; the paste is not filtered.
  void answerFieldMenuIsRussianAndOffersCopyPasteSelectAll() {
    QTranslator* russian = installQtRussian(*qApp);
    QVERIFY(russian);
    // The translator acts on the whole application, so the guard removes and deletes it even when
    // a failed QVERIFY leaves the test early. Otherwise later tests would run with it.
    const auto uninstall = qScopeGuard([russian] {
      QCoreApplication::removeTranslator(russian);
      delete russian;
    });
    show();
    clickAt(parts(*form).startButton);
    typeIntoAnswer("12");
    // Neither the letter nor the minus could be typed, so "12a-5" below proves that the paste went
    // in unfiltered.
    QGuiApplication::clipboard()->setText("a-5");
    // sendEvent() handles the event before it returns, so a menu that opens is already the active
    // popup. The result is null when none opened. Close each menu before the next call, or the old
    // popup could be the one found.
    const auto openMenu = [this]() -> QMenu* {
      QContextMenuEvent event(QContextMenuEvent::Mouse, {5, 5},
                              parts(*form).answerField->mapToGlobal(QPoint(5, 5)));
      QApplication::sendEvent(parts(*form).answerField, &event);
      return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    };
    QMenu* menu = openMenu();
    QVERIFY(menu);
    QStringList entries;
    QList<bool> enabled;
    for (QAction* a : menu->actions()) {
      if (a->isSeparator()) continue;
      entries << a->text();
      enabled << a->isEnabled();
    }
    QCOMPARE(entries, QStringList({"&Копировать", "В&ставить", "Выделить всё"}));
    QCOMPARE(enabled, QList<bool>({false, true, true}));  // nothing selected to copy
    // The action is found by object name, not by its caption, so the lookup does not depend on the
    // translation.
    menu->findChild<QAction*>("paste")->trigger();
    menu->close();
    QCOMPARE(parts(*form).answerField->text(), QString("12a-5"));

    menu = openMenu();
    QVERIFY(menu);
    menu->findChild<QAction*>("selectAll")->trigger();
    menu->close();
    QCOMPARE(parts(*form).answerField->selectedText(), QString("12a-5"));
    menu = openMenu();
    QVERIFY(menu);
    QVERIFY(menu->findChild<QAction*>("copy")->isEnabled());
    // With the whole text selected there is nothing more to select, while copying is now possible:
    // the reverse of the first menu.
    QVERIFY(!menu->findChild<QAction*>("selectAll")->isEnabled());
    menu->close();

    // Qt does not pass context menu events on to the handler of a disabled widget, so openMenu()
    // finds no popup.
    parts(*form).answerField->setEnabled(false);  // as after a check
    QVERIFY(!openMenu());
  }

  void decimalSeparatorFollowsTheLocale() {
    QCOMPARE(QString::fromStdString(form->drill().decimalSeparator()), QString(","));
    // The drill has to follow a locale change in a living window: the separator goes from comma to
    // point without a new MainWindow.
    form->setLocale(QLocale::c());
    QCOMPARE(QString::fromStdString(form->drill().decimalSeparator()), QString("."));
  }
};

// Supplies main() with a QApplication, which widgets need. The .moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
