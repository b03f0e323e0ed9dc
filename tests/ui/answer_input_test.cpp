// The answer field through every way text reaches it: typed keys, the
// commits of input methods (Compose, dead keys, IBus), the field's own
// editing keys and paste. On the offscreen platform Qt uses its Windows key
// bindings; the same test runs under Xvfb on xcb for the X11 ones.

#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeySequence>
#include <QSignalSpy>
#include <QWindow>
#include <QtTest>

#include "testkit/window_parts.h"
#include "ui/main_window.h"

using namespace srednee::ui;

namespace {

// Which of Qt's key binding tables is in force: X11's has Ctrl+K for
// "delete to the end of the line", Windows' has Alt+Backspace for undo.
bool x11Bindings() {
  return QKeySequence::keyBindings(QKeySequence::DeleteEndOfLine)
      .contains(QKeySequence(Qt::CTRL | Qt::Key_K));
}

// One key press in the field, and what must come of it.
struct Press {
  QByteArray name;
  int key;
  Qt::KeyboardModifiers modifiers;
  QString keyText;  // as X11 sends it
  QString text;
  QString clipboard = "x7";
  QString textX11 = {};       // null: as under Windows' bindings
  QString clipboardX11 = {};  // null: as under Windows' bindings
  bool closes = false;        // ends the program
};

}  // namespace

Q_DECLARE_METATYPE(Press)

class AnswerInputTest : public QObject {
  Q_OBJECT

  std::unique_ptr<MainWindow> form;

  QLineEdit* field() { return parts(*form).answerField; }
  QWindow* window() { return form->windowHandle(); }

  // Opens task 1 and puts the focus into the empty field.
  void openTheField() {
    form->show();
    // Under X the window manager activates it, on a busy machine not always
    // within Qt's default five seconds.
    QVERIFY(QTest::qWaitForWindowActive(form.get(), 30000));
    QTest::mouseClick(parts(*form).startButton, Qt::LeftButton);
    QTest::mouseClick(field(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), field());
    QCOMPARE(field()->text(), QString());
  }
  void typeKeys(const QString& keys) {
    for (QChar c : keys) QTest::keyClick(window(), c.toLatin1());
  }
  // What a platform input context sends: to the focus object, not to a
  // window.
  void sendInputMethodEvent(const QString& commit, const QString& preedit, int from = 0,
                            int length = 0, QObject* to = nullptr) {
    QList<QInputMethodEvent::Attribute> attributes;
    if (!preedit.isEmpty())
      attributes << QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, preedit.size(), 1);
    QInputMethodEvent event(preedit, attributes);
    event.setCommitString(commit, from, length);
    QCoreApplication::sendEvent(to ? to : QGuiApplication::focusObject(), &event);
  }

 private slots:
  void initTestCase() {
    // A caret that does not blink, so that two pictures of the field differ
    // only by what it shows.
    QApplication::setCursorFlashTime(0);
    const QByteArray expected = qgetenv("SREDNEE_KEY_BINDINGS");
    if (!expected.isEmpty()) QCOMPARE(x11Bindings() ? "x11" : "windows", expected);
  }
  void init() {
    form = std::make_unique<MainWindow>();
    QGuiApplication::clipboard()->setText("x7");
  }
  void cleanup() { form.reset(); }

  // Each committed character meets the rule of a typed key, in order and
  // against the text as the characters before it left it; pre-edit text
  // and replacement ranges never reach the text.
  void inputMethodCommits_data() {
    QTest::addColumn<QString>("typed");   // keys typed first
    QTest::addColumn<bool>("selectAll");  // then all of it selected
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("preedit");
    QTest::addColumn<int>("replaceFrom");  // relative to the caret
    QTest::addColumn<int>("replaceLength");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("caret");
    QTest::addColumn<bool>("selected");  // the selection is still there
    const auto row = [](const char* name, const char* typed, bool all, const QString& commit,
                        const QString& preedit, int from, int length, const char* text, int caret,
                        bool selected = false) {
      QTest::newRow(name) << QString(typed) << all << commit << preedit << from << length
                          << QString(text) << caret << selected;
    };
    // What Compose and dead keys commit (dead_acute e, dead_circumflex a,
    // Multi_key 1 2, Multi_key - - ., dead_diaeresis space, Multi_key , ,).
    row("acute e", "", false, "é", "", 0, 0, "", 0);
    row("circumflex a", "", false, "â", "", 0, 0, "", 0);
    row("one half", "", false, "½", "", 0, 0, "", 0);
    row("en dash", "", false, "–", "", 0, 0, "", 0);
    row("diaeresis space", "", false, "\"", "", 0, 0, "", 0);
    row("cedilla after a comma", "5,", false, "¸", "", 0, 0, "5,", 2);
    row("a comma from dead_belowcomma", "5", false, ",", "", 0, 0, "5,", 2);
    row("a second comma", "5,", false, ",", "", 0, 0, "5,", 2);
    row("a point becomes a comma", "5", false, ".", "", 0, 0, "5,", 2);
    row("digits", "", false, "42", "", 0, 0, "42", 2);
    row("one separator of several, in order", "", false, "1.2,3.", "", 0, 0, "1,23", 4);
    row("letters, signs, spaces and emoji dropped", "", false, "a-1+😀 2Жé", "", 0, 0, "12", 2);
    row("other scripts' digits dropped", "7", false, "٣５¹", "", 0, 0, "7", 1);
    row("control characters dropped", "7", false, "\x1b\r\n\t\x7f\x16\x03", "", 0, 0, "7", 1);
    // Character 8 is a Backspace, as when typed.
    row("a backspace committed", "12", false, "\b3", "", 0, 0, "13", 2);
    row("a surrogate pair dropped whole", "", false, "😀1", "", 0, 0, "1", 1);
    // Over a selection, as a typed key: a character that passes replaces
    // it, one that does not leaves it.
    row("a digit over the selection", "12", true, "4", "", 0, 0, "4", 1);
    row("a letter over the selection", "12", true, "é", "", 0, 0, "12", 0, true);
    row("a comma over a selected comma", "5,2", true, ",3", "", 0, 0, "3", 1);
    // Pre-edit text is the input method's, not the field's.
    row("pre-edit alone", "12", false, "", "é", 0, 0, "12", 2);
    row("pre-edit over the selection", "12", true, "", "1", 0, 0, "12", 0, true);
    row("commit with pre-edit", "", false, "5", "ё", 0, 0, "5", 1);
    // Replacement ranges (IBus's delete-surrounding-text, corrections).
    row("deleting before the caret", "123", false, "", "", -2, 2, "123", 3);
    row("deleting after the caret", "123", false, "", "", 0, 3, "123", 3);
    row("replacing with a digit", "123", false, "4", "", -1, 1, "1234", 4);
    row("replacing with a letter", "123", false, "x", "", -3, 3, "123", 3);
  }

  void inputMethodCommits() {
    QFETCH(QString, typed);
    QFETCH(bool, selectAll);
    QFETCH(QString, commit);
    QFETCH(QString, preedit);
    QFETCH(int, replaceFrom);
    QFETCH(int, replaceLength);
    QFETCH(QString, text);
    QFETCH(int, caret);
    QFETCH(bool, selected);
    openTheField();
    QSignalSpy closed(form.get(), &MainWindow::closed);
    typeKeys(typed);
    if (selectAll) {
      QTest::keyClick(window(), Qt::Key_End);
      QTest::keyClick(window(), Qt::Key_Home, Qt::ShiftModifier);
    }
    const QString selection = field()->selectedText();
    const QImage before = field()->grab().toImage();
    sendInputMethodEvent(commit, preedit, replaceFrom, replaceLength);
    QCOMPARE(field()->text(), text);
    QCOMPARE(field()->cursorPosition(), caret);
    QCOMPARE(field()->selectedText(), selected ? selection : QString());
    // The field shows what it holds, and nothing of the pre-edit.
    if (text == typed && (selected || !selectAll)) QCOMPARE(field()->grab().toImage(), before);
    // Text the rule let through enables the check, as typed text does.
    QCOMPARE(parts(*form).checkButton->isEnabled(), !typed.isEmpty() || !text.isEmpty());
    // A commit is no key press: an Escape in it does not end the program.
    QCOMPARE(closed.count(), 0);
    QVERIFY(form->isVisible());
  }

  // The input method commits to whatever has the focus; a disabled field
  // takes nothing, and neither does a button.
  void inputMethodCommitsReachOnlyAnEnabledField() {
    openTheField();
    field()->setEnabled(false);
    sendInputMethodEvent("5", "", 0, 0, field());
    QCOMPARE(field()->text(), QString());
    field()->setEnabled(true);
    parts(*form).checkButton->setEnabled(true);
    parts(*form).checkButton->setFocus();
    sendInputMethodEvent("5", "");
    QCOMPARE(field()->text(), QString());
  }

  // Every key binding of Qt's line edit, and every other standard binding
  // in force, pressed in "12,34" with the "3" selected and "x7" on the
  // clipboard. Moves, selection, copy, paste, Backspace and Delete do what
  // they do; the commands that change the text any other way do nothing.
  // Ctrl+letter types a control character, which the filter discards
  // whatever the field would make of it; a Backspace that passes the filter
  // is a Backspace whatever modifier came with it, except Ctrl, with which
  // it types character 127. Where Qt's X11 bindings give another outcome
  // than its Windows ones, the row says both.

  static QList<Press> presses() {
    const auto shift = Qt::ShiftModifier;
    const auto ctrl = Qt::ControlModifier;
    const auto alt = Qt::AltModifier;
    const auto none = Qt::NoModifier;
    QList<Press> rows = {
        {"Ctrl+A (select all)", Qt::Key_A, ctrl, "\x01", "12,34"},
        {"Ctrl+Shift+A (X11: deselect)", Qt::Key_A, ctrl | shift, "\x01", "12,34"},
        {"Ctrl+E (X11: end of line)", Qt::Key_E, ctrl, "\x05", "12,34"},
        // Copy.
        {"Ctrl+Insert", Qt::Key_Insert, ctrl, "", "12,34", "3"},
        {"Ctrl+C", Qt::Key_C, ctrl, "\x03", "12,34"},
        {"F16 (X11: copy)", Qt::Key_F16, none, "", "12,34", "x7", {}, "3"},
        // Paste: unfiltered where it types no character.
        {"Shift+Insert", Qt::Key_Insert, shift, "", "12,x74"},
        {"Ctrl+Shift+Insert (X11: paste the selection)", Qt::Key_Insert, ctrl | shift, "", "12,34",
         "x7", "12,x74"},
        {"F18 (X11: paste)", Qt::Key_F18, none, "", "12,34", "x7", "12,x74"},
        {"Ctrl+V", Qt::Key_V, ctrl, "\x16", "12,34"},
        // Backspace.
        {"Backspace", Qt::Key_Backspace, none, "\b", "12,4"},
        {"Shift+Backspace (Windows: forward)", Qt::Key_Backspace, shift, "\b", "12,4"},
        {"Alt+Backspace (Windows: undo)", Qt::Key_Backspace, alt, "\b", "12,4"},
        {"Alt+Shift+Backspace (Windows: redo)", Qt::Key_Backspace, alt | shift, "\b", "12,4"},
        {"Ctrl+Backspace (word)", Qt::Key_Backspace, ctrl, "\b", "12,34"},
        {"Ctrl+Shift+Backspace (word)", Qt::Key_Backspace, ctrl | shift, "\b", "12,34"},
        {"Ctrl+H (character 8)", Qt::Key_H, ctrl, "\b", "12,4"},
        // Delete.
        {"Delete", Qt::Key_Delete, none, "\x7f", "12,4"},
        {"keypad Delete", Qt::Key_Delete, Qt::KeypadModifier, "\x7f", "12,4"},
        {"Ctrl+Delete (word)", Qt::Key_Delete, ctrl, "\x7f", "12,34"},
        {"Shift+Delete (cut)", Qt::Key_Delete, shift, "\x7f", "12,34"},
        {"Ctrl+Shift+Delete", Qt::Key_Delete, ctrl | shift, "\x7f", "12,34"},
        {"Ctrl+D (X11: delete)", Qt::Key_D, ctrl, "\x04", "12,34"},
        // Cut, undo, redo, and the line deletions of X11.
        {"Ctrl+X", Qt::Key_X, ctrl, "\x18", "12,34"},
        {"F20 (X11: cut)", Qt::Key_F20, none, "", "12,34"},
        {"Ctrl+Z", Qt::Key_Z, ctrl, "\x1a", "12,34"},
        {"Ctrl+Shift+Z (redo)", Qt::Key_Z, ctrl | shift, "\x1a", "12,34"},
        {"Ctrl+Y (Windows: redo)", Qt::Key_Y, ctrl, "\x19", "12,34"},
        {"F14 (X11: undo)", Qt::Key_F14, none, "", "12,34"},
        {"Ctrl+K (X11: to the end)", Qt::Key_K, ctrl, "\x0b", "12,34"},
        {"Ctrl+U (X11: the line)", Qt::Key_U, ctrl, "\x15", "12,34"},
        {"Insert", Qt::Key_Insert, none, "", "12,34"},
        // Enter is discarded; Escape ends the program from the field too.
        {"Return", Qt::Key_Return, none, "\r", "12,34"},
        {"Shift+Enter (line separator)", Qt::Key_Enter, shift, "\r", "12,34"},
        {"Escape", Qt::Key_Escape, none, "\x1b", "12,34", "x7", {}, {}, true},
    };
    // Moves and selection.
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Up,
                    Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown}) {
      for (Qt::KeyboardModifiers mods :
           {Qt::KeyboardModifiers(none), Qt::KeyboardModifiers(shift), Qt::KeyboardModifiers(ctrl),
            ctrl | shift, Qt::KeyboardModifiers(alt)}) {
        rows.append({QKeySequence(QKeyCombination(mods, Qt::Key(key))).toString().toLatin1(), key,
                     mods, "", "12,34"});
      }
    }
    return rows;
  }

  // The text X11 sends with a key that no row names.
  static QString textOf(QKeyCombination combination) {
    const int key = combination.key();
    if (combination.keyboardModifiers() & Qt::ControlModifier && key >= Qt::Key_A &&
        key <= Qt::Key_Z)
      return QString(QChar(key - Qt::Key_A + 1));
    if (key == Qt::Key_Tab) return "\t";
    if (key >= 0x20 && key < 0x7f) return QString(QChar(key)).toLower();
    return {};
  }

  void keyBindings_data() {
    QTest::addColumn<Press>("press");
    QList<Press> rows = presses();
    const auto named = [&rows](QKeyCombination c) {
      return std::any_of(rows.begin(), rows.end(), [c](const Press& p) {
        return p.key == c.key() && p.modifiers == c.keyboardModifiers();
      });
    };
    // Every other binding in force, whatever it is for, leaves the text as
    // it is: a key binding of Qt's added later is covered too.
    const QMetaEnum standardKeys = QMetaEnum::fromType<QKeySequence::StandardKey>();
    for (int i = 0; i < standardKeys.keyCount(); ++i) {
      const auto command = QKeySequence::StandardKey(standardKeys.value(i));
      for (const QKeySequence& binding : QKeySequence::keyBindings(command)) {
        const QKeyCombination c = binding[0];
        if (binding.count() != 1 || named(c)) continue;
        rows.append({QByteArray(standardKeys.key(i)) + ": " + binding.toString().toLatin1(),
                     c.key(), c.keyboardModifiers(), textOf(c), "12,34"});
      }
    }
    for (const Press& p : rows) QTest::newRow(p.name.constData()) << p;
  }

  void keyBindings() {
    QFETCH(Press, press);
    const QString text = x11Bindings() && !press.textX11.isNull() ? press.textX11 : press.text;
    const QString clipboard =
        x11Bindings() && !press.clipboardX11.isNull() ? press.clipboardX11 : press.clipboard;
    openTheField();
    typeKeys("12,34");
    QTest::keyClick(window(), Qt::Key_Left);
    QTest::keyClick(window(), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(field()->selectedText(), QString("3"));
    // X11's selection, which Ctrl+Shift+Insert pastes, holds what was last
    // selected: here, something else.
    QClipboard* board = QGuiApplication::clipboard();
    if (board->supportsSelection()) board->setText("x7", QClipboard::Selection);
    QSignalSpy closed(form.get(), &MainWindow::closed);
    QTest::sendKeyEvent(QTest::Click, window(), Qt::Key(press.key), press.keyText, press.modifiers);
    QCOMPARE(field()->text(), text);
    QCOMPARE(board->text(), clipboard);
    QCOMPARE(closed.count(), press.closes ? 1 : 0);
    QCOMPARE(form->isVisible(), !press.closes);
  }
};

QTEST_MAIN(AnswerInputTest)
#include "answer_input_test.moc"
