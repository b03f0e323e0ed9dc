// The windows as assistive technology sees them through QAccessible: roles,
// names and descriptions, relations, states, and the press action running
// the buttons. (Offscreen has no accessibility bridge, so Qt sends no
// accessibility events here; the events are checked over AT-SPI by
// tests/atspi/.)

#include <QAccessible>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <functional>

#include "ui/picture/picture_texts.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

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

// The controls by the names the windows give them; "Form2.X" is X of the
// dialog (both windows have a Label1, an Image1 and a Button1).
QWidget* control(TForm1& form, const QString& path) {
  if (path == "Form1") return &form;
  if (path == "Form2") return form.Form2;
  if (path.startsWith("Form2.")) return form.Form2->findChild<QWidget*>(path.mid(6));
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
  explicit DialogReader(TForm2& dialog) : dialog_(dialog) { dialog.installEventFilter(this); }
  QList<DialogRead> reads;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, this, [this] { readAndClose(); });
    return false;
  }

 private:
  void readAndClose() {
    const bool focusArrived = QTest::qWaitFor([this] { return dialog_.Button1->hasFocus(); }, 2000);
    DialogRead r;
    QAccessibleInterface* iface = ax(&dialog_);
    r.role = iface->role();
    r.name = iface->text(QAccessible::Name);
    r.description = iface->text(QAccessible::Description);
    r.message = name(dialog_.Label1);
    if (QAccessibleInterface* focus = iface->focusChild()) r.focused = focus->text(QAccessible::Name);
    r.okFocused = focusArrived && state(dialog_.Button1).focused;
    press(dialog_.Button1);
    r.closedByOk = QTest::qWaitFor([this] { return !dialog_.isVisible(); }, 2000);
    reads << r;
    if (dialog_.isVisible()) dialog_.reject();
  }

  TForm2& dialog_;
};

}  // namespace

class AccessibilityTest : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;

  void show() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
  }
  // Opens the panel with "начинаем", pressed as a screen reader presses it.
  void start() {
    press(form->Button1);
    QTRY_COMPARE(form->GB_main->height(), int(TForm1::kPanelOpenHeight));
  }
  // Types into the answer field through the editable-text interface.
  void typeAnswer(const QString& text) {
    QAccessibleEditableTextInterface* edit = ax(form->Ed_otvet)->editableTextInterface();
    QVERIFY(edit);
    edit->insertText(0, text);
    QCOMPARE(form->Ed_otvet->text(), text);
  }

 private slots:
  void init() { form = std::make_unique<TForm1>(); }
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
    row("Form1", A::Window, "Коллекция программ к уроку");
    row("Image1", A::Graphic, "Среднее арифметическое");
    row("Image2", A::Graphic, "столбчатая диаграмма со стрелкой роста");
    row("Label2", A::StaticText,
        "Средним арифметическим нескольких чисел называют частное от деления суммы этих "
        "чисел на число слагаемых");
    row("Label1", A::StaticText, "тренажер");
    row("Button1", A::Button, "начинаем");
    row("Button2", A::Button, "выход");
    // The panel: the counters as they stand before the start.
    row("GB_main", A::Grouping, "");
    row("Lbl_nz", A::StaticText, "10", "номер попытки");
    row("Lbl_proc", A::StaticText, "0", "процент выполнения");
    row("Lbl_oshibka", A::StaticText, "0", "число ошибок");
    row("Ed_otvet", A::EditableText, "вводим ответ : ", "зад");
    row("Btn_prov", A::Button, "проверить");
    row("Button3", A::Button, "выход");
    row("knopki7", A::Button, "7");
    row("Img_zad", A::Graphic, "");
    // The hidden holders of the task pictures.
    row("Img1", A::Graphic, "двое школьников несут огромный рюкзак");
    row("Img2", A::Graphic, "ученик за партой поднимает руку");
    row("Img3", A::Graphic, "учительница и ученик у доски");
    row("Img4", A::Graphic, "девочка у книги с номером класса 5");
    row("Img5", A::Graphic, "три билета в кино");
    row("Img6", A::Graphic, "три пирожка на тарелке");
    row("Img7", A::Graphic, "электронный журнал и пишущая рука");
    row("Img8", A::Graphic, "термометр");
    row("Img9", A::Graphic, "фигуристка");
    row("Img10", A::Graphic, "легковой автомобиль");
    // The feedback dialog.
    row("Form2", A::AlertMessage, "Результат проверки");
    row("Form2.Label1", A::StaticText, "Label1");
    row("Form2.Image1", A::Graphic, "перо авторучки");
    row("Form2.Button1", A::Button, "Ok");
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
    QCOMPARE(form->Label7->text(), QString("вводим ответ : "));
    QCOMPARE(form->Lbl_pristavka->text(), QString("зад"));
    QCOMPARE(form->Form2->windowTitle(), QString("Form2"));
    for (QWidget* w : form->findChildren<QWidget*>()) {
      QVERIFY2(w->toolTip().isEmpty() && w->whatsThis().isEmpty(), qPrintable(w->objectName()));
    }
  }

  // Qt names each relation by what the other object is: Label7 is the label
  // of the field, the field is labelled by Label7.
  void theAnswerFieldIsLabelledByItsLabel() {
    const auto label = ax(form->Ed_otvet)->relations(QAccessible::Label);
    QCOMPARE(label.size(), 1);
    QCOMPARE(label.first().first->object(), form->Label7);
    const auto labelled = ax(form->Label7)->relations(QAccessible::Labelled);
    QCOMPARE(labelled.size(), 1);
    QCOMPARE(labelled.first().first->object(), form->Ed_otvet);
  }

  // The field carries the unit word shown right of it, for every task.
  void theAnswerFieldCarriesTheUnitOfTheTask_data() {
    QTest::addColumn<int>("task");
    QTest::addColumn<QString>("unit");
    const char* units[] = {"", "", "", "", "", "руб", "шт", "", "град.", "", "км/ч"};
    for (int n = 1; n <= 10; ++n) {
      QTest::newRow(qPrintable(QString("task %1").arg(n))) << n << QString(units[n]);
    }
  }

  void theAnswerFieldCarriesTheUnitOfTheTask() {
    QFETCH(int, task);
    QFETCH(QString, unit);
    show();
    start();
    // Through task 10 (or 9) first, whose unit differs, so that it has to change.
    const int before = task == 10 ? 9 : 10;
    press(form->knopki[before]);
    QTRY_VERIFY(!form->knopki[before]->isEnabled());
    QCOMPARE(description(form->Ed_otvet), form->Lbl_pristavka->text());
    press(form->knopki[task]);
    QTRY_VERIFY(!form->knopki[task]->isEnabled());
    QCOMPARE(form->Lbl_pristavka->text(), unit);
    QCOMPARE(description(form->Ed_otvet), unit);
  }

  // The task picture is named by the task on show, not by the last one.
  void theTaskPictureIsNamedByTheTaskShown() {
    show();
    QCOMPARE(name(form->Img_zad), QString());
    start();
    QCOMPARE(name(form->Img_zad), QString("двое школьников несут огромный рюкзак"));
    const char* names[] = {nullptr, nullptr, "ученик за партой поднимает руку",
                           "учительница и ученик у доски", "девочка у книги с номером класса 5",
                           "три билета в кино", "три пирожка на тарелке",
                           "электронный журнал и пишущая рука", "термометр", "фигуристка",
                           "легковой автомобиль"};
    for (int n = 2; n <= 10; ++n) {
      form->knopki[n]->click();
      QCOMPARE(name(form->Img_zad), QString(names[n]));
      QCOMPARE(ax(form->Img_zad)->role(), QAccessible::Graphic);
    }
  }

  void picturesOfferTheImageInterface() {
    show();
    for (PictureBox* box : {form->Image1, form->Image2, form->Form2->Image1}) {
      QAccessibleImageInterface* image = ax(box)->imageInterface();
      QVERIFY2(image, qPrintable(box->objectName()));
      QCOMPARE(image->imageDescription(), name(box));
      QCOMPARE(image->imageSize(), box->size());
    }
    QCOMPARE(ax(form->Image1)->imageInterface()->imagePosition(),
             form->mapToGlobal(QPoint(16, 8)));
  }

  // A box given a name of its own keeps it whatever picture it shows.
  void anAccessibleNameOfItsOwnWins() {
    PictureBox box;
    box.setPicture(Picture::fromResource(":/pictures/task8.jpg"));
    QCOMPARE(name(&box), QString("термометр"));
    box.setAccessibleName("градусник");
    box.setPicture(Picture::fromResource(":/pictures/task9.jpg"));
    QCOMPARE(name(&box), QString("градусник"));
    QCOMPARE(builtInPictureText("task9.jpg"), QString("фигуристка"));
    QCOMPARE(builtInPictureText("unknown.jpg"), QString());
  }

  void statesFollowTheDrill() {
    show();
    for (int n = 1; n <= 10; ++n) QVERIFY(state(form->Img[n]).invisible);
    QVERIFY(!state(form->Image1).invisible);
    QVERIFY(state(form->Btn_prov).disabled);
    QVERIFY(state(form->Button1).focusable);
    QVERIFY(!state(form->Image2).focusable);
    // The closed panel is out of sight, although Qt shows it at a height of 0.
    QVERIFY(form->GB_main->isVisible());
    QVERIFY(state(form->GB_main).invisible);

    start();
    QVERIFY(!state(form->GB_main).invisible);
    QVERIFY(state(form->knopki[1]).disabled);  // the task on show
    QVERIFY(!state(form->knopki[2]).disabled);
    QTest::mouseClick(form->Ed_otvet, Qt::LeftButton);
    QTRY_VERIFY(state(form->Ed_otvet).focused);
    QVERIFY(state(form->Ed_otvet).editable);
    QVERIFY(!state(form->Btn_prov).focused);
    typeAnswer("3");
    QVERIFY(!state(form->Btn_prov).disabled);

    DialogReader reader(*form->Form2);
    press(form->Btn_prov);
    QTRY_COMPARE(reader.reads.size(), 1);
    // The answer row is closed after a check; the task is solved.
    QVERIFY(state(form->Ed_otvet).disabled);
    QVERIFY(state(form->Btn_prov).disabled);
    QVERIFY(state(form->knopki[1]).disabled);
  }

  // "начинаем", a task button, "проверить", "Ok", the panel's "выход" and
  // the title screen's "выход", each pressed through its action interface.
  void pressingRunsTheButtons() {
    show();
    const auto canBePressed = [](QWidget* b) {
      return ax(b)->actionInterface()->actionNames().contains(
          QAccessibleActionInterface::pressAction());
    };
    QVERIFY(canBePressed(form->Button1));
    QVERIFY(canBePressed(form->knopki[4]));
    QVERIFY(!canBePressed(form->Btn_prov));  // disabled until an answer is typed
    start();
    QCOMPARE(name(form->Lbl_nz), QString("1"));

    press(form->knopki[5]);
    QTRY_COMPARE(name(form->Lbl_nz), QString("2"));
    QCOMPARE(description(form->Ed_otvet), QString("руб"));
    // A disabled button does nothing: task 5 is on show.
    press(form->knopki[5]);
    QTest::qWait(300);
    QCOMPARE(name(form->Lbl_nz), QString("2"));
    // Nor does "проверить" before an answer is typed.
    press(form->Btn_prov);
    QTest::qWait(300);
    QVERIFY(!form->Form2->isVisible());

    DialogReader reader(*form->Form2);
    typeAnswer("100");  // not the answer to task 5
    press(form->Btn_prov);
    QTRY_COMPARE(reader.reads.size(), 1);
    QCOMPARE(reader.reads[0].message, QString("Ошибка."));
    QVERIFY(reader.reads[0].closedByOk);
    QCOMPARE(name(form->Lbl_oshibka), QString("1"));
    QCOMPARE(name(form->Lbl_nz), QString("1"));
    QCOMPARE(name(form->Lbl_proc), QString("0"));

    press(form->Button3);
    QTRY_COMPARE(form->GB_main->height(), 0);
    QVERIFY(state(form->GB_main).invisible);
    QSignalSpy closed(form.get(), &TForm1::closed);
    press(form->Button2);
    QTRY_COMPARE(closed.size(), 1);
  }

  // Up, the dialog tells its outcome: named, its message as its description
  // and in its label, the focus on "Ok".
  void theDialogTellsTheOutcome() {
    show();
    start();
    DialogReader reader(*form->Form2);
    typeAnswer("3");
    press(form->Btn_prov);
    QTRY_COMPARE(reader.reads.size(), 1);
    // A wrong answer next, so that the description has to follow.
    form->knopki[2]->click();
    typeAnswer("1");
    press(form->Btn_prov);
    QTRY_COMPARE(reader.reads.size(), 2);

    const QStringList messages{"Верно! Выбираем следующее задание.", "Ошибка."};
    for (int i = 0; i < 2; ++i) {
      const DialogRead& r = reader.reads[i];
      QCOMPARE(r.role, QAccessible::AlertMessage);
      QCOMPARE(r.name, QString("Результат проверки"));
      QCOMPARE(r.message, messages[i]);
      QCOMPARE(r.description, messages[i]);
      QCOMPARE(r.focused, QString("Ok"));
      QVERIFY(r.okFocused);
      QVERIFY(r.closedByOk);
    }
    QCOMPARE(name(form->Lbl_proc), QString("10"));
    QCOMPARE(name(form->Lbl_oshibka), QString("1"));
  }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
