// The main window through its real widgets: layout, looks, keyboard and the
// whole drill as a pupil runs it.

#include <QGroupBox>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "core/number_text.h"
#include "tests/ui/dialog_closer.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

// findChild searches only the descendants, so the root has to be compared on its own first. An
// unknown name gives null, which the callers check with QVERIFY before use.
QWidget* named(QWidget& root, const QString& name) {
  return name == root.objectName() ? &root : root.findChild<QWidget*>(name);
}

QColor textColour(QWidget* w) { return w->palette().color(QPalette::WindowText); }

const QColor kGrey(128, 128, 128);
const QColor kRed(255, 0, 0);

}  // namespace

// Each test drives a real TForm1 and reads the result back from its widgets. Tests that send keys
// or clicks call show() first: the native window and the focus exist only then. Keys go to the
// window and reach whichever control has the focus, while clicks go to the topmost widget at a
// point. A test that checks an answer creates its DialogCloser beforehand, because the click on
// Btn_prov runs a modal dialog and returns only after that is closed.
class MainWindowTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  // Waits for activation, not just exposure: QApplication::focusWidget() stays null and typed keys
  // find no control until the window is active.
  void show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // Null until the form has a native window, so use this, press() and typeIntoAnswer() only after
  // show().
  QWindow* window() { return form->windowHandle(); }
  void press(Qt::Key key) { QTest::keyClick(window(), key); }
  // The click gives the field the focus that the key events need. Text already there is not
  // cleared. Characters pass through Latin-1, where others, such as Cyrillic letters, would turn
  // into 0.
  void typeIntoAnswer(const QString& text) {
    QTest::mouseClick(form->Ed_otvet, Qt::LeftButton);
    for (QChar c : text) QTest::keyClick(window(), c.toLatin1());
  }
  // Clicks a control where the pupil would: whatever lies on top at its
  // centre gets the click. (Sent to that widget directly: a click delivered
  // through the QWindow would run the modal dialog inside Qt's delivery of a
  // window-system event, where offscreen cannot activate the dialog.)
  void clickAt(QWidget* w) {
    // Worked example: knopki1 is 35 by 33, so its centre is (17, 16). With its place (140, 525) in
    // GB_main and the panel's (10, 94) in the form, that gives (167, 635).
    const QPoint inForm = w->mapTo(form.get(), w->rect().center());
    // childAt passes over hidden widgets and gives the deepest child at the point, or null where
    // only the form itself lies.
    QWidget* top = form->childAt(inForm);
    QVERIFY(top);
    // The event position has to be in the receiver's own coordinates, and the receiver may be
    // another widget than w.
    QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(form.get(), inForm));
  }
  QWidget* focus() { return QApplication::focusWidget(); }
  // The cast is unchecked, so pass only widgets that really are QLabels.
  QString text(QWidget* label) { return static_cast<QLabel*>(label)->text(); }

 private slots:
  // Runs before every test function and every data row, so no test sees the drill state another
  // one left.
  void init() { form = std::make_unique<TForm1>(); }
  // Destroying the form here keeps two from existing at once: make_unique in init() would build
  // the new one before the assignment deleted the old.
  void cleanup() { form.reset(); }

  // The row name doubles as the object name that controlGeometry() looks up. Geometries are
  // relative to the parent, which is why the parent is a column of its own.
  void controlGeometry_data() {
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<bool>("sizedByText");  // width follows the font used
    const auto row = [](const char* name, const char* parent, QRect g, bool byText = false) {
      QTest::newRow(name) << QString(parent) << g << byText;
    };
    row("Image2", "Form1", {560, 248, 376, 308});
    row("Label2", "Form1", {240, 168, 409, 128}, true);
    row("Image1", "Form1", {16, 8, 564, 53});
    row("Bevel1", "Form1", {16, 64, 953, 2});
    row("Label1", "Form1", {826, 60, 120, 32}, true);
    row("Img1", "Form1", {32, 72, 17, 17});
    // The ten holders stand 24 apart, so the last is nine steps from the first: x = 32 + 216 =
    // 248.
    row("Img10", "Form1", {32 + 24 * 9, 72, 17, 17});
    row("Button2", "Form1", {800, 544, 122, 33});
    row("Button1", "Form1", {565, 544, 122, 33});
    // The height is 0 because the panel starts closed. Its children have their full geometry all
    // the same, so the rows below need no open panel.
    row("GB_main", "Form1", {10, 94, 960, 0});
    row("Label3", "GB_main", {16, 524, 127, 32}, true);
    row("Label4", "GB_main", {688, 12, 250, 32}, true);
    row("Lbl_proc", "GB_main", {840, 12, 71, 32});
    row("Label5", "GB_main", {688, 44, 110, 32}, true);
    row("Lbl_oshibka", "GB_main", {840, 44, 71, 32});
    row("Label7", "GB_main", {16, 460, 190, 32}, true);
    row("Label6", "GB_main", {16, 12, 208, 32}, true);
    row("Lbl_nz", "GB_main", {125, 12, 47, 32});
    row("Button3", "GB_main", {816, 525, 122, 33});
    row("Pnl1", "GB_main", {16, 80, 925, 370});
    // Nested offsets add up: in the form this label starts at x = 10 + 16 + 0 = 26 and y = 94 + 80
    // + 16 = 190.
    row("Lbl_zad", "Pnl1", {0, 16, 657, 300});
    row("Img_zad", "Pnl1", {672, 104, 248, 194});
    row("Ed_otvet", "GB_main", {208, 456, 81, 38});
    row("Btn_prov", "GB_main", {392, 461, 122, 33});
    // Task buttons are 40 apart, so button n is at 140 + 40 * (n - 1); the tenth comes to 500.
    row("knopki1", "GB_main", {140, 525, 35, 33});
    row("knopki2", "GB_main", {180, 525, 35, 33});
    row("knopki10", "GB_main", {500, 525, 35, 33});
  }

  void controlGeometry() {
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);
    QFETCH(bool, sizedByText);
    QWidget* w = named(*form, QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(w->parentWidget()->objectName(), parent);
    // Position and height must match exactly, only the width has a tolerance: a thirtieth of it,
    // but at least 8 pixels. Label2 with 409 may be off by 13, Label3 with 127 by 8, since 127 /
    // 30 is just 4.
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
    // A row without a colour passes an invalid QColor, and the test then skips the colour
    // comparison.
    const auto row = [](const char* name, const char* family, int px, QColor c = {}) {
      QTest::newRow(name) << QString(family) << px << c;
    };
    for (const char* grey : {"Label2", "Label1", "Label3", "Label4", "Label5", "Label6", "Label7",
                             "Lbl_pristavka"}) {
      row(grey, "Arial", 27, kGrey);
    }
    for (const char* red : {"Lbl_proc", "Lbl_oshibka", "Lbl_nz"}) row(red, "Arial", 27, kRed);
    row("Lbl_zad", "Arial", 27);
    row("Ed_otvet", "Arial", 27);
    row("knopki1", "Arial", 27);
    for (const char* b : {"Button1", "Button2", "Button3", "Btn_prov"}) row(b, "Tahoma", 19);
  }

  void fontsAndColours() {
    QFETCH(QString, family);
    QFETCH(int, pixelSize);
    QFETCH(QColor, colour);
    QWidget* w = named(*form, QTest::currentDataTag());
    QVERIFY(w);
    QCOMPARE(w->font().family(), family);
    QCOMPARE(w->font().pixelSize(), pixelSize);
    if (colour.isValid()) QCOMPARE(textColour(w), colour);
  }

  // QFont::family() returns the family asked for, so fontsAndColours() sees "Arial" whatever is
  // installed. QFontInfo names the font really used, whose metrics the expected label widths
  // depend on.
  void arialIsServedByAMetricCompatibleFont() {
    QCOMPARE(QFontInfo(form->Lbl_zad->font()).family(), QString("Liberation Sans"));
  }

  void windowItself() {
    QCOMPARE(form->windowTitle(), QString("Коллекция программ к уроку"));
    QCOMPARE(form->size(), QSize(980, 680));
    // Equal minimum and maximum sizes keep the user from resizing the window.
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
    for (int i = 1; i <= kTaskCount; ++i) {
      QCOMPARE(form->knopki[i]->text(), QString::number(i));
      QCOMPARE(form->knopki[i]->tag(), i);
      QCOMPARE(form->knopki[i]->parentWidget(), form->GB_main);
    }
    QCOMPARE(text(form->Lbl_proc), QString("0"));
    QCOMPARE(text(form->Lbl_oshibka), QString("0"));
    QCOMPARE(form->Btn_prov->text(), QString("проверить"));
    QVERIFY(!form->Btn_prov->isEnabled());
    QCOMPARE(form->Img_zad->picture().isEmpty(), true);
    // Closed panel: contents invisible, but enabled.
    QCOMPARE(form->GB_main->height(), 0);
    QVERIFY(form->Ed_otvet->isEnabled());
    QVERIFY(form->knopki[5]->isEnabled());
    // The form is not shown in this test, so isVisible() would be false for everything.
    // isVisibleTo() tells whether the field would show along with the form, that is, whether
    // nothing between them is hidden.
    QVERIFY(form->Ed_otvet->isVisibleTo(form.get()));
  }

  void labelsAreTransparentAndWrap() {
    for (auto* l : form->findChildren<TextLabel*>()) {
      QVERIFY2(l->wordWrap() && !l->autoFillBackground(), qPrintable(l->objectName()));
    }
  }

  void openPanelCoversTheTitleScreen() {
    show();
    QCOMPARE(form->childAt(600, 560), form->Button1);
    clickAt(form->Button1);
    QCOMPARE(form->GB_main->height(), 575);
    // These points lie on Button1, Button2, Label2 and Image2 of the title screen, so a panel that
    // left one of them uncovered would be caught.
    for (QPoint p : {QPoint(600, 560), QPoint(850, 560), QPoint(300, 200), QPoint(700, 300)}) {
      QWidget* top = form->childAt(p);
      QVERIFY(top);
      QVERIFY2(top == form->GB_main || form->GB_main->isAncestorOf(top), qPrintable(top->objectName()));
    }
    // Above y 94 the banner, the line and "тренажер" stay visible.
    QCOMPARE(form->childAt(100, 30), form->Image1);
    QCOMPARE(form->childAt(500, 64), form->Bevel1);
    QCOMPARE(form->childAt(850, 80), form->Label1);
    // The first task button covers only the trailing space of "задания : ".
    const QFontMetrics fm(form->Label3->font());
    // Label3 reaches from x 16 to about 142 and the first button starts at 140, so the two overlap
    // by some pixels. The visible part of the text must end before that, and the point at x 141
    // below must hit the button.
    QVERIFY(form->Label3->x() + fm.horizontalAdvance("задания :") <= form->knopki[1]->x());
    QCOMPARE(form->GB_main->childAt(141, 540), form->knopki[1]);
  }

  void tabCycle() {
    show();
    QCOMPARE(focus(), form->Button1);
    // The panel is closed here, yet its controls take part in the cycle at a height of 0. Btn_prov
    // is left out because it is disabled.
    const QList<QWidget*> expected = {form->Button3, form->Ed_otvet, form->knopki[1],
                                      form->knopki[2], form->knopki[3], form->knopki[4],
                                      form->knopki[5], form->knopki[6], form->knopki[7],
                                      form->knopki[8], form->knopki[9], form->knopki[10],
                                      form->Button2, form->Button1};
    for (QWidget* next : expected) {
      press(Qt::Key_Tab);
      QCOMPARE(focus(), next);
    }
    press(Qt::Key_Backtab);
    QCOMPARE(focus(), form->Button2);
    // Btn_prov joins the cycle once it is enabled.
    form->Btn_prov->setEnabled(true);
    // Btn_prov's place in the cycle is right after the answer field, so one Tab from there has to
    // reach it.
    form->Ed_otvet->setFocus();
    press(Qt::Key_Tab);
    QCOMPARE(focus(), form->Btn_prov);
  }

  void runTheWholeDrillTwice() {
    show();
    DialogCloser closer(*form);
    clickAt(form->Button1);
    for (int round = 0; round < 2; ++round) {
      for (int n = 1; n <= kTaskCount; ++n) {
        // Task 1 is already on show, opened by "начинаем" in the first round and by "повторить" in
        // the second. Its button is disabled then and could not be clicked.
        if (n > 1) clickAt(form->knopki[n]);
        QCOMPARE(text(form->Lbl_nz), QString::number(n));
        QCOMPARE(text(form->Lbl_zad), QString::fromUtf8(zad_tekst[n].data(), zad_tekst[n].size()));
        QVERIFY(!form->knopki[n]->isEnabled());
        QVERIFY(!form->Btn_prov->isEnabled());
        // Task 9 is typed with a point to cover its conversion to the decimal comma within a full
        // run.
        typeIntoAnswer(n == 9 ? "5.2" : QString::fromStdString(answerText(n)));
        QVERIFY(form->Btn_prov->isEnabled());
        clickAt(form->Btn_prov);
        QCOMPARE(text(form->Lbl_proc), QString::number(10 * n));
      }
      // One dialog for each checked answer: 10 after the first round, 20 after the second. The
      // same count after the restart click shows that starting over opens none.
      QCOMPARE(closer.seen.size(), 10 * (round + 1));
      QCOMPARE(closer.seen.last().message, QString("Все задания успешно решены."));
      QCOMPARE(closer.seen.first().message, QString("Верно! Выбираем следующее задание."));
      QCOMPARE(form->Btn_prov->text(), QString("повторить"));
      QVERIFY(form->Btn_prov->isEnabled());
      for (int i = 1; i <= kTaskCount; ++i) QVERIFY(!form->knopki[i]->isEnabled());
      clickAt(form->Btn_prov);  // starts over, no dialog
      QCOMPARE(closer.seen.size(), 10 * (round + 1));
      QCOMPARE(text(form->Lbl_proc), QString("0"));
      QCOMPARE(text(form->Lbl_nz), QString("1"));
      QCOMPARE(form->Btn_prov->text(), QString("проверить"));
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
    clickAt(form->Button1);
    QCOMPARE(focus(), form->Button1);
    typeIntoAnswer("4");
    clickAt(form->Btn_prov);
    QCOMPARE(closer.seen.size(), 1);
    QCOMPARE(closer.seen[0].message, QString("Ошибка."));
    QCOMPARE(text(form->Lbl_oshibka), QString("1"));
    // A wrong answer takes one off the attempt number: it was 1 with the first task open and is 0
    // now. Reopening the task below makes it 1 again.
    QCOMPARE(text(form->Lbl_nz), QString("0"));
    QVERIFY(!form->Ed_otvet->isEnabled());
    QVERIFY(form->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    // The focus is back on the covered "начинаем": Enter reopens the task.
    QTRY_COMPARE(focus(), form->Button1);
    press(Qt::Key_Return);
    QCOMPARE(text(form->Lbl_nz), QString("1"));
    QVERIFY(form->Ed_otvet->isEnabled());
    QCOMPARE(closer.seen.size(), 1);
  }

  void answerFieldTakesOnlyDigitsAndOneComma() {
    show();
    clickAt(form->Button1);
    // The minus and the "a" are dropped, the point becomes a comma, and the comma typed after it
    // is refused as a second one, which leaves "12,3". Ctrl+V must not change that.
    typeIntoAnswer("-1a2.,3");
    QTest::keyClick(window(), 'v', Qt::ControlModifier);
    QCOMPARE(form->Ed_otvet->text(), QString("12,3"));
    QTest::keyClick(window(), Qt::Key_Backspace);
    QCOMPARE(form->Ed_otvet->text(), QString("12,"));
    // Left puts the cursor before the comma, so Delete removes the comma and not a digit.
    QTest::keyClick(window(), Qt::Key_Left);
    QTest::keyClick(window(), Qt::Key_Delete);
    QCOMPARE(form->Ed_otvet->text(), QString("12"));
  }

  void escapeClosesFromAnyControlAndInsertsNothing() {
    show();
    QSignalSpy closed(form.get(), &TForm1::closed);
    clickAt(form->Button1);
    typeIntoAnswer("7");
    press(Qt::Key_Escape);
    QCOMPARE(closed.count(), 1);
    QVERIFY(!form->isVisible());
    // Closing only hides the form, which the test still owns, so the field can be read afterwards.
    QCOMPARE(form->Ed_otvet->text(), QString("7"));
  }

  void titleScreenExitAndCloseBoxClose() {
    show();
    QSignalSpy closed(form.get(), &TForm1::closed);
    clickAt(form->Button2);
    QCOMPARE(closed.count(), 1);
    // The same form is shown again after closing, so the spy goes on counting: the exit button
    // gave 1, close() makes it 2.
    show();
    form->close();
    QCOMPARE(closed.count(), 2);
  }

  void panelExitKeepsTheDrill() {
    show();
    clickAt(form->Button1);
    typeIntoAnswer("3");
    clickAt(form->Button3);
    QCOMPARE(form->GB_main->height(), 0);
    QCOMPARE(form->Ed_otvet->text(), QString("3"));
    clickAt(form->Button1);
    // Leaving the panel keeps the typed text, but "начинаем" opens a task anew: the attempt number
    // goes from 1 to 2, and the field is emptied, which disables Btn_prov.
    QCOMPARE(text(form->Lbl_nz), QString("2"));
    QCOMPARE(form->Ed_otvet->text(), QString());
    QVERIFY(!form->Btn_prov->isEnabled());
  }

  void decimalSeparatorFollowsTheLocale() {
    QCOMPARE(QString::fromStdString(form->drill().decimalSeparator()), QString(","));
    // setLocale() sends the form a locale change event at once, so the drill has the new separator
    // without a turn of the event loop.
    form->setLocale(QLocale::c());
    QCOMPARE(QString::fromStdString(form->drill().decimalSeparator()), QString("."));
  }
};

// Supplies main() with a QApplication. The moc include after it is needed because the Q_OBJECT
// class is defined in a source file, not in a header.
QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
