// The windows as assistive technology sees them through QAccessible: roles,
// names and descriptions, relations, states, and the press action running
// the buttons. (Offscreen has no accessibility bridge, so Qt sends no
// accessibility events here; the events are checked over AT-SPI by
// tests/atspi/.)

#include <QAccessible>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

#include "testkit/window_parts.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

QAccessibleInterface* ax(QObject* object) {
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(object);
  if (!iface) qFatal("no accessible interface for %s", qPrintable(object->objectName()));
  return iface;
}

QString name(QObject* o) { return ax(o)->text(QAccessible::Name); }
QString description(QObject* o) { return ax(o)->text(QAccessible::Description); }
QAccessible::State state(QObject* o) { return ax(o)->state(); }

// Presses a control the way a screen reader's "activate" does.
void press(QObject* o) {
  QAccessibleActionInterface* action = ax(o)->actionInterface();
  if (!action) qFatal("%s has no actions", qPrintable(o->objectName()));
  action->doAction(QAccessibleActionInterface::pressAction());
}

// Returns once every press action made before it has run its course: a
// press clicks 100 ms after it shows the button down, so a button of the
// test's own, pressed next, clicks after it. What must not have happened
// is then checked in order, however slow the machine.
void awaitPressesSoFar() {
  QPushButton sentinel;
  QSignalSpy clicked(&sentinel, &QPushButton::clicked);
  press(&sentinel);
  QTRY_COMPARE_WITH_TIMEOUT(clicked.count(), 1, 30000);
}

// The controls by the names the windows give them; "feedbackDialog.X" is X of
// the dialog.
QWidget* control(MainWindow& form, const QString& path) {
  if (path == "mainWindow") return &form;
  if (path == "feedbackDialog") return parts(form).feedbackDialog;
  const QString inDialog = "feedbackDialog.";
  if (path.startsWith(inDialog)) {
    return parts(form).feedbackDialog->findChild<QWidget*>(path.mid(inDialog.size()));
  }
  for (QWidget* w : form.findChildren<QWidget*>(path)) {
    if (w->window() == &form) return w;
  }
  return nullptr;
}

// What the dialog told assistive technology while it was up.
struct DialogRead {
  QAccessible::Role role = QAccessible::NoRole;
  QString name, description, message, focused;
  bool okFocused = false;
  bool closedByOk = false;
};

// Whenever `dialog` comes up: reads it, then presses "Ok" through its action
// interface. Never leaves the test inside the modal loop.
class DialogReader : public QObject {
 public:
  explicit DialogReader(FeedbackDialog& dialog) : dialog_(dialog) {
    dialog.installEventFilter(this);
  }
  QList<DialogRead> reads;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { readAndClose(); });
    return false;
  }

 private:
  void readAndClose() {
    const bool focusArrived =
        QTest::qWaitFor([this] { return parts(dialog_).okButton->hasFocus(); }, 2000);
    DialogRead r;
    QAccessibleInterface* iface = ax(&dialog_);
    r.role = iface->role();
    r.name = iface->text(QAccessible::Name);
    r.description = iface->text(QAccessible::Description);
    r.message = name(parts(dialog_).messageLabel);
    if (QAccessibleInterface* focus = iface->focusChild())
      r.focused = focus->text(QAccessible::Name);
    r.okFocused = focusArrived && state(parts(dialog_).okButton).focused;
    press(parts(dialog_).okButton);
    r.closedByOk = QTest::qWaitFor([this] { return !dialog_.isVisible(); }, 2000);
    reads << r;
    if (dialog_.isVisible()) dialog_.reject();
  }

  FeedbackDialog& dialog_;
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> form;

  void show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // Opens the panel with "начинаем", pressed as a screen reader presses it.
  void start() {
    press(parts(*form).startButton);
    QTRY_COMPARE(parts(*form).taskPanel->height(), int(MainWindow::kPanelOpenHeight));
  }
  // Types into the answer field through the editable-text interface.
  void typeAnswer(const QString& text) {
    QAccessibleEditableTextInterface* edit = ax(parts(*form).answerField)->editableTextInterface();
    QVERIFY(edit);
    edit->insertText(0, text);
    QCOMPARE(parts(*form).answerField->text(), text);
  }

 private slots:
  void init() { form = std::make_unique<MainWindow>(); }
  void cleanup() { form.reset(); }

  void rolesNamesAndDescriptions_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    const auto row = [](const char* path, QAccessible::Role role, const char* name,
                        const char* description = "") {
      QTest::newRow(path) << QString(path) << role << QString(name) << QString(description);
    };
    using A = QAccessible;
    // The title screen.
    row("mainWindow", A::Window, "Коллекция программ к уроку");
    row("bannerPicture", A::Graphic, "Среднее арифметическое");
    row("titlePicture", A::Graphic, "столбчатая диаграмма со стрелкой роста");
    row("definitionLabel", A::StaticText,
        "Средним арифметическим нескольких чисел называют частное от деления суммы этих "
        "чисел на число слагаемых");
    row("subtitleLabel", A::StaticText, "тренажер");
    row("startButton", A::Button, "начинаем");
    row("quitButton", A::Button, "выход из программы");
    // The panel: the counters as they stand before the start, each one
    // phrase; the captions without their colons; no task yet, so the field
    // tells none (not the unit label's placeholder).
    row("taskPanel", A::Grouping, "");
    row("attemptLabel", A::StaticText, "10", "номер попытки");
    row("percentLabel", A::StaticText, "выполнено 0 %", "процент выполнения");
    row("errorsLabel", A::StaticText, "ошибок 0", "число ошибок");
    row("answerCaption", A::StaticText, "вводим ответ");
    row("taskButtonsCaption", A::StaticText, "задания");
    row("answerField", A::EditableText, "вводим ответ");
    row("checkButton", A::Button, "проверить");
    row("closePanelButton", A::Button, "выход из заданий");
    row("taskButton7", A::Button, "7");
    row("taskPicture", A::Graphic, "");
    // The hidden holders of the task pictures.
    row("taskPictureHolder1", A::Graphic, "двое школьников несут огромный рюкзак");
    row("taskPictureHolder2", A::Graphic, "ученик за партой поднимает руку");
    row("taskPictureHolder3", A::Graphic, "учительница и ученик у доски");
    row("taskPictureHolder4", A::Graphic, "девочка у книги с номером класса 5");
    row("taskPictureHolder5", A::Graphic, "три билета в кино");
    row("taskPictureHolder6", A::Graphic, "три пирожка на тарелке");
    row("taskPictureHolder7", A::Graphic, "электронный журнал и пишущая рука");
    row("taskPictureHolder8", A::Graphic, "термометр");
    row("taskPictureHolder9", A::Graphic, "фигуристка");
    row("taskPictureHolder10", A::Graphic, "легковой автомобиль");
    // The feedback dialog.
    row("feedbackDialog", A::AlertMessage, "Результат проверки");
    row("feedbackDialog.messageLabel", A::StaticText, "Label1");
    row("feedbackDialog.picture", A::Graphic, "перо авторучки");
    row("feedbackDialog.okButton", A::Button, "Ok");
    row("announcer", A::Notification, "");
  }

  void rolesNamesAndDescriptions() {
    QFETCH(QString, path);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QWidget* w = control(*form, path);
    QVERIFY(w);
    QAccessibleInterface* iface = ax(w);
    QVERIFY(iface->isValid());
    QCOMPARE(iface->role(), role);
    QCOMPARE(iface->text(QAccessible::Name), name);
    QCOMPARE(iface->text(QAccessible::Description), description);
    // Reachable from the top the way a screen reader walks the tree.
    if (!w->isWindow()) QVERIFY(iface->parent()->indexOfChild(iface) >= 0);
  }

  // Nothing of this shows: the windows' visible texts stay as they were.
  void visibleTextsStayAsTheyWere() {
    QCOMPARE(parts(*form).answerCaption->text(), QString("вводим ответ : "));
    QCOMPARE(parts(*form).unitLabel->text(), QString("зад"));
    QCOMPARE(parts(*form).feedbackDialog->windowTitle(), QString("Form2"));
    for (QWidget* w : form->findChildren<QWidget*>()) {
      QVERIFY2(w->toolTip().isEmpty() && w->whatsThis().isEmpty(), qPrintable(w->objectName()));
    }
  }

  // Qt names each relation by what the other object is: answerCaption is the label
  // of the field, the field is labelled by answerCaption.
  void theAnswerFieldIsLabelledByItsLabel() {
    const auto label = ax(parts(*form).answerField)->relations(QAccessible::Label);
    QCOMPARE(label.size(), 1);
    QCOMPARE(label.first().first->object(), parts(*form).answerCaption);
    const auto labelled = ax(parts(*form).answerCaption)->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), parts(*form).answerField);
  }

  // The field carries the task on show, its statement and what the answer
  // is counted in, and the announcer says it with the task's heading as the
  // task opens; for every task, whatever was on show before.
  void theTaskIsToldAsItOpens_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("ending");
    const char* endings[] = {nullptr,
                             "чисел 2, 4, 6, и 0 равно",
                             "чисел 32, 25, и 21 равно",
                             "чисел 200, 400, 500, и 100 равно",
                             "если детей разделить поровну?",
                             "Сколько стоил один билет? Ответ в рублях.",
                             "Сколько пирожков съел каждый? Ответ в штуках.",
                             "какую оценку в четверти получит Иван?",
                             "за данный период времени? Ответ в градусах.",
                             "Найдите среднюю оценку этой участницы.",
                             "скоростью 20 км/ч. Найдите среднюю скорость автомобиля? Ответ в "
                             "километрах в час."};
    for (int n = 1; n <= 10; ++n) {
      QTest::newRow(qPrintable(QString("task %1").arg(n))) << n << QString(endings[n]);
    }
  }

  void theTaskIsToldAsItOpens() {
    QFETCH(int, task);
    QFETCH(QString, ending);
    show();
    start();
    Announcer* announcer = parts(*form).announcer;
    // Through task 10 (or 9) first, so that the description has to change.
    const int before = task == 10 ? 9 : 10;
    press(parts(*form).taskButtons[before]);
    QTRY_VERIFY(!parts(*form).taskButtons[before]->isEnabled());
    press(parts(*form).taskButtons[task]);
    QTRY_VERIFY(!parts(*form).taskButtons[task]->isEnabled());
    const QString told = description(parts(*form).answerField);
    QVERIFY2(told.endsWith(ending), qPrintable(told));
    QVERIFY2(!told.contains(':'), qPrintable(told));  // a reader would say «двоеточие»
    QCOMPARE(name(announcer), "задание 3 из 10. " + told);
    // The statement itself is reviewed on the screen without its colons too.
    QVERIFY(told.startsWith(name(parts(*form).statementLabel)));
    QVERIFY(!name(parts(*form).statementLabel).contains(':'));
    QVERIFY(announcer->isVisible() && !state(announcer).invisible);
    QCOMPARE(announcer->size(), QSize(0, 0));
    QCOMPARE(announcer->focusPolicy(), Qt::NoFocus);
  }

  // The task picture is named by the task on show, not by the last one.
  void theTaskPictureIsNamedByTheTaskShown() {
    show();
    QCOMPARE(name(parts(*form).taskPicture), QString());
    start();
    QCOMPARE(name(parts(*form).taskPicture), QString("двое школьников несут огромный рюкзак"));
    const char* names[] = {nullptr,
                           nullptr,
                           "ученик за партой поднимает руку",
                           "учительница и ученик у доски",
                           "девочка у книги с номером класса 5",
                           "три билета в кино",
                           "три пирожка на тарелке",
                           "электронный журнал и пишущая рука",
                           "термометр",
                           "фигуристка",
                           "легковой автомобиль"};
    for (int n = 2; n <= 10; ++n) {
      parts(*form).taskButtons[n]->click();
      QCOMPARE(name(parts(*form).taskPicture), QString(names[n]));
      QCOMPARE(ax(parts(*form).taskPicture)->role(), QAccessible::Graphic);
    }
  }

  void picturesOfferTheImageInterface() {
    show();
    for (PictureBox* box : {parts(*form).bannerPicture, parts(*form).titlePicture,
                            parts(*parts(*form).feedbackDialog).picture}) {
      QAccessibleImageInterface* image = ax(box)->imageInterface();
      QVERIFY2(image, qPrintable(box->objectName()));
      QCOMPARE(image->imageDescription(), name(box));
      QCOMPARE(image->imageSize(), box->size());
    }
    QCOMPARE(ax(parts(*form).bannerPicture)->imageInterface()->imagePosition(),
             form->mapToGlobal(QPoint(16, 8)));
  }

  // A box given a name of its own keeps it whatever picture it shows.
  void anAccessibleNameOfItsOwnWins() {
    PictureBox box;
    box.setPicture(Picture::fromResource(":/pictures/task8.jpg", "термометр"));
    QCOMPARE(name(&box), QString("термометр"));
    box.setAccessibleName("градусник");
    box.setPicture(Picture::fromResource(":/pictures/task9.jpg", "фигуристка"));
    QCOMPARE(name(&box), QString("градусник"));
  }

  void statesFollowTheDrill() {
    show();
    // A counter's caption is not read: its number says the whole phrase.
    for (QWidget* caption : {static_cast<QWidget*>(parts(*form).attemptCaption),
                             static_cast<QWidget*>(parts(*form).percentCaption),
                             static_cast<QWidget*>(parts(*form).errorsCaption)}) {
      QVERIFY2(state(caption).invisible, qPrintable(caption->objectName()));
    }
    QVERIFY(!state(parts(*form).answerCaption).invisible);
    for (int n = 1; n <= kTaskCount; ++n)
      QVERIFY(state(parts(*form).taskPictureHolders[n]).invisible);
    QVERIFY(!state(parts(*form).bannerPicture).invisible);
    QVERIFY(state(parts(*form).checkButton).disabled);
    QVERIFY(state(parts(*form).startButton).focusable);
    QVERIFY(!state(parts(*form).titlePicture).focusable);
    // The closed panel is out of sight at a height of 0, but never reported
    // hidden: over AT-SPI that would be invisible too, and no event would
    // undo it (its closing and opening are told by events, see tests/atspi).
    QVERIFY(parts(*form).taskPanel->isVisible());
    QVERIFY(!state(parts(*form).taskPanel).offscreen && !state(parts(*form).taskPanel).invisible);

    start();
    QVERIFY(!state(parts(*form).taskPanel).offscreen && !state(parts(*form).taskPanel).invisible);
    QVERIFY(state(parts(*form).taskButtons[1]).disabled);  // the task on show
    QVERIFY(!state(parts(*form).taskButtons[2]).disabled);
    QTest::mouseClick(parts(*form).answerField, Qt::LeftButton);
    QTRY_VERIFY(state(parts(*form).answerField).focused);
    QVERIFY(state(parts(*form).answerField).editable);
    QVERIFY(!state(parts(*form).checkButton).focused);
    typeAnswer("3");
    QVERIFY(!state(parts(*form).checkButton).disabled);

    DialogReader reader(*parts(*form).feedbackDialog);
    press(parts(*form).checkButton);
    QTRY_COMPARE(reader.reads.size(), 1);
    // The answer row is closed after a check; the task is solved.
    QVERIFY(state(parts(*form).answerField).disabled);
    QVERIFY(state(parts(*form).checkButton).disabled);
    QVERIFY(state(parts(*form).taskButtons[1]).disabled);
  }

  // "начинаем", a task button, "проверить", "Ok", the panel's "выход" and
  // the title screen's "выход", each pressed through its action interface.
  void pressingRunsTheButtons() {
    show();
    const auto canBePressed = [](QWidget* b) {
      return ax(b)->actionInterface()->actionNames().contains(
          QAccessibleActionInterface::pressAction());
    };
    QVERIFY(canBePressed(parts(*form).startButton));
    QVERIFY(canBePressed(parts(*form).taskButtons[4]));
    QVERIFY(!canBePressed(parts(*form).checkButton));  // disabled until an answer is typed
    start();
    QCOMPARE(name(parts(*form).attemptLabel), QString("задание 1 из 10"));

    press(parts(*form).taskButtons[5]);
    QTRY_COMPARE(name(parts(*form).attemptLabel), QString("задание 2 из 10"));
    QVERIFY(description(parts(*form).answerField).endsWith("Ответ в рублях."));
    // A disabled button does nothing: task 5 is on show.
    press(parts(*form).taskButtons[5]);
    awaitPressesSoFar();
    QCOMPARE(name(parts(*form).attemptLabel), QString("задание 2 из 10"));
    // Nor does "проверить" before an answer is typed.
    press(parts(*form).checkButton);
    awaitPressesSoFar();
    QVERIFY(!parts(*form).feedbackDialog->isVisible());

    DialogReader reader(*parts(*form).feedbackDialog);
    typeAnswer("100");  // not the answer to task 5
    press(parts(*form).checkButton);
    QTRY_COMPARE(reader.reads.size(), 1);
    QCOMPARE(reader.reads[0].message, QString("Ошибка."));
    QVERIFY(reader.reads[0].closedByOk);
    QCOMPARE(name(parts(*form).errorsLabel), QString("ошибок 1"));
    QCOMPARE(name(parts(*form).attemptLabel), QString("задание 1 из 10"));
    QCOMPARE(name(parts(*form).percentLabel), QString("выполнено 0 %"));

    press(parts(*form).closePanelButton);
    QTRY_COMPARE(parts(*form).taskPanel->height(), 0);
    QVERIFY(!state(parts(*form).taskPanel).offscreen && !state(parts(*form).taskPanel).invisible);
    QSignalSpy closed(form.get(), &MainWindow::closed);
    press(parts(*form).quitButton);
    QTRY_COMPARE(closed.size(), 1);
  }

  // Up, the dialog tells its outcome: named, its message in its label, the
  // counts the check changed as its description (not the message again: a
  // reader says a dialog's text and then its description), the focus on "Ok".
  void theDialogTellsTheOutcome() {
    show();
    start();
    DialogReader reader(*parts(*form).feedbackDialog);
    typeAnswer("3");
    press(parts(*form).checkButton);
    QTRY_COMPARE(reader.reads.size(), 1);
    // A wrong answer next, so that the description has to follow.
    parts(*form).taskButtons[2]->click();
    typeAnswer("1");
    press(parts(*form).checkButton);
    QTRY_COMPARE(reader.reads.size(), 2);

    const QStringList messages{"Верно! Выбираем следующее задание.", "Ошибка."};
    const QStringList counts{"выполнено 10 %, ошибок 0.", "выполнено 10 %, ошибок 1."};
    for (int i = 0; i < 2; ++i) {
      const DialogRead& r = reader.reads[i];
      QCOMPARE(r.role, QAccessible::AlertMessage);
      QCOMPARE(r.name, QString("Результат проверки"));
      QCOMPARE(r.message, messages[i]);
      QCOMPARE(r.description, counts[i]);
      QCOMPARE(r.focused, QString("Ok"));
      QVERIFY(r.okFocused);
      QVERIFY(r.closedByOk);
    }
    QCOMPARE(name(parts(*form).percentLabel), QString("выполнено 10 %"));
    QCOMPARE(name(parts(*form).errorsLabel), QString("ошибок 1"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "accessibility_test.moc"
