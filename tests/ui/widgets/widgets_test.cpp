// The behaviours the drill relies on, each on a small window of its own.

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleEditableTextInterface>
#include <QBuffer>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

#include "ui/widgets/disabled_field.h"
#include "ui/widgets/focus.h"
#include "ui/widgets/fonts.h"
#include "ui/widgets/group_panel.h"
#include "ui/widgets/key_preview.h"
#include "ui/widgets/modal.h"
#include "ui/widgets/picture_box.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_label.h"

using namespace srednee::ui;

namespace {

// A window with three buttons created in the order a, b, c.
struct ThreeButtons {
  QWidget window;
  PushButton* a = new PushButton("a", &window);
  PushButton* b = new PushButton("b", &window);
  PushButton* c = new PushButton("c", &window);
  ThreeButtons() {
    window.resize(300, 100);
    a->setGeometry(0, 0, 90, 30);
    b->setGeometry(100, 0, 90, 30);
    c->setGeometry(200, 0, 90, 30);
  }
  void showActive() {
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
  }
};

// How many times the window's focusObjectChanged is connected to the
// application (Qt's own connection for its focus window), as
// QObject::dumpObjectInfo lists them.
int focusConnections(QWindow* window) {
  static QStringList lines;
  lines.clear();
  const QtMessageHandler previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& m) { lines << m.split(u'\n'); });
  window->dumpObjectInfo();
  qInstallMessageHandler(previous);
  return static_cast<int>(lines.filter("_q_updateFocusObject").size());
}

}  // namespace

class WidgetLayerTest : public QObject {
  Q_OBJECT

 private slots:
  void clickFromCodeRunsTheHandlerWhateverTheState() {
    PushButton button("x");
    QSignalSpy clicked(&button, &QPushButton::clicked);
    button.setEnabled(false);
    button.click();
    QCOMPARE(clicked.count(), 0);  // what Qt alone does
    button.clickFromCode();
    QCOMPARE(clicked.count(), 1);
    button.setEnabled(true);
    button.clickFromCode();
    QCOMPARE(clicked.count(), 2);
  }

  void enterAndSpacePressTheFocusedButton() {
    ThreeButtons w;
    w.showActive();
    QSignalSpy clicked(w.b, &QPushButton::clicked);
    w.b->setFocus();
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Return);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Enter, Qt::KeypadModifier);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Space);
    QCOMPARE(clicked.count(), 3);
  }

  void disablingTheFocusedControlLeavesTheFocusOnTheWindow() {
    ThreeButtons w;
    w.showActive();
    w.a->setFocus();
    QCOMPARE(QApplication::focusWidget(), w.a);
    setEnabledKeepingFocus(*w.a, false);
    QVERIFY(!w.a->isEnabled());
    QCOMPARE(w.window.focusWidget(), nullptr);
    QCOMPARE(QApplication::focusWidget(), nullptr);
    // Disabling a control without the focus leaves the focus where it is.
    w.b->setFocus();
    setEnabledKeepingFocus(*w.c, false);
    QCOMPARE(QApplication::focusWidget(), w.b);
  }

  void activationGivesTheFocusToTheFirstControlOfTheCycle() {
    ThreeButtons w;
    setTabCycle(w.window, {w.c, w.a, w.b});
    w.showActive();
    QCOMPARE(QApplication::focusWidget(), w.c);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.a);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.c);
    QCOMPARE(w.window.focusPolicy(), Qt::NoFocus);

    w.c->clearFocus();
    w.a->setEnabled(false);
    focusFirstControl(w.window);
    QCOMPARE(QApplication::focusWidget(), w.c);
  }

  void tabSkipsDisabledButNotZeroHeightControls() {
    ThreeButtons w;
    auto* box = new QWidget(&w.window);
    box->setGeometry(0, 50, 300, 0);
    auto* hidden = new PushButton("in box", box);
    setTabCycle(w.window, {w.a, w.b, hidden, w.c});
    w.b->setEnabled(false);
    w.showActive();
    QCOMPARE(QApplication::focusWidget(), w.a);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), hidden);
    QTest::keyClick(w.window.windowHandle(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.c);
  }

  void typedCharacters_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("typed");
    QTest::newRow("digit") << int(Qt::Key_5) << 0 << "5"
                           << "5";
    QTest::newRow("cyrillic") << 0 << 0 << "ж"
                              << "ж";
    QTest::newRow("emoji") << 0 << 0 << "😀"
                           << "😀";
    QTest::newRow("backspace") << int(Qt::Key_Backspace) << 0 << "\b"
                               << "\b";
    QTest::newRow("backspace without text") << int(Qt::Key_Backspace) << 0 << ""
                                            << "\b";
    QTest::newRow("ctrl+backspace") << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << "\b"
                                    << "\x7f";
    QTest::newRow("alt+backspace") << int(Qt::Key_Backspace) << int(Qt::AltModifier) << "\b"
                                   << "\b";
    QTest::newRow("enter") << int(Qt::Key_Return) << 0 << "\r"
                           << "\r";
    QTest::newRow("escape") << int(Qt::Key_Escape) << 0 << ""
                            << "\x1b";
    QTest::newRow("ctrl+v as X11 sends it") << int(Qt::Key_V) << int(Qt::ControlModifier) << "\x16"
                                            << "\x16";
    QTest::newRow("ctrl+v as QtTest sends it") << int(Qt::Key_V) << int(Qt::ControlModifier) << "v"
                                               << "\x16";
    QTest::newRow("ctrl+z") << int(Qt::Key_Z) << int(Qt::ControlModifier) << ""
                            << "\x1a";
    QTest::newRow("tab") << int(Qt::Key_Tab) << 0 << "\t"
                         << "";
    QTest::newRow("delete") << int(Qt::Key_Delete) << 0 << "\x7f"
                            << "";
    QTest::newRow("shift+insert") << int(Qt::Key_Insert) << int(Qt::ShiftModifier) << ""
                                  << "";
    QTest::newRow("arrow") << int(Qt::Key_Left) << 0 << ""
                           << "";
  }

  void typedCharacters() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, text);
    QFETCH(QString, typed);
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
    const std::u32string got = srednee::ui::typedCharacters(event);
    QCOMPARE(QString::fromUcs4(got.data(), qsizetype(got.size())), typed);
  }

  // The window's handler sees each typed character once, before the focused
  // control's own filter, and the character reaches the control as typed.
  void keyPreviewSeesEveryCharacterFirst() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    QString order;
    installKeyPreview(window, [&](char32_t key) { order += QChar(char16_t(key)).toUpper(); });
    new TypedTextFilter(*edit, [&](std::u32string_view inserted) {
      std::string taken;
      for (char32_t key : inserted) {
        order += QChar(char16_t(key));
        if (key != U'q') taken += static_cast<char>(key);
      }
      return taken;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    for (char c : QByteArray("axqz")) QTest::keyClick(window.windowHandle(), c);
    QCOMPARE(edit->text(), QString("axz"));
    QCOMPARE(order, QString("AaXxQqZz"));
  }

  // A line edit's filter gets a key press's characters, or an input
  // method's commit, at once and against the field's text as it stands; what
  // passes is typed as plain keys, whatever modifier came with the press.
  void typedTextFilterTypesWhatPasses() {
    QWidget window;
    auto* edit = new QLineEdit(&window);
    new TypedTextFilter(*edit, [&](std::u32string_view inserted) {
      std::string taken;
      for (char32_t key : inserted) {
        const bool anA = edit->text().contains('a') || taken.find('a') != std::string::npos;
        if (key != U'a' || !anA) taken += static_cast<char>(key);
      }
      return taken;
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QTest::sendKeyEvent(QTest::Click, window.windowHandle(), Qt::Key_unknown, "aab",
                        Qt::NoModifier);
    QCOMPARE(edit->text(), QString("ab"));
    QInputMethodEvent commit;
    commit.setCommitString("aca");
    QCoreApplication::sendEvent(edit, &commit);
    QCOMPARE(edit->text(), QString("abc"));
    // Alt+Backspace is undo under Windows' key bindings; here a Backspace.
    QTest::keyClick(window.windowHandle(), Qt::Key_Backspace, Qt::AltModifier);
    QCOMPARE(edit->text(), QString("ab"));
  }

  void labelsSizeThemselvesUnlessFixed() {
    QWidget window;
    auto* wrapping = new TextLabel("", TextLabel::Sizing::Auto, &window);
    wrapping->setFont(pixelFont("Arial", kPx20pt));
    wrapping->setGeometry(10, 20, 409, 128);
    wrapping->setCaption(
        "Средним арифметическим нескольких чисел называют частное от деления суммы этих "
        "чисел на число слагаемых");
    const int line = TextLabel::lineHeight(wrapping->font());
    QCOMPARE(line, 32);
    QCOMPARE(wrapping->pos(), QPoint(10, 20));
    QCOMPARE(wrapping->height(), 4 * line);
    QVERIFY(wrapping->width() <= 409);
    QVERIFY(wrapping->width() > 300);
    QVERIFY(wrapping->wordWrap());
    QVERIFY(!wrapping->autoFillBackground());

    // A word wider than the label widens it instead of being split.
    auto* unit = new TextLabel("зад", TextLabel::Sizing::Auto, &window);
    unit->setFont(wrapping->font());
    unit->setGeometry(0, 0, 5, 32);
    unit->setCaption("км/ч");
    QCOMPARE(unit->height(), line);
    QCOMPARE(unit->width(), QFontMetrics(unit->font()).horizontalAdvance("км/ч"));
    unit->setCaption("");
    QCOMPARE(unit->height(), line);

    auto* fixed = new TextLabel("", TextLabel::Sizing::Fixed, &window);
    fixed->setGeometry(8, 8, 281, 81);
    fixed->setCaption("Все задания успешно решены. Все задания успешно решены. Ещё раз.");
    QCOMPARE(fixed->geometry(), QRect(8, 8, 281, 81));
  }

  void pictureBoxTakesThePictureSize() {
    QImage image(30, 20, QImage::Format_RGB888);
    image.fill(Qt::red);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(image.save(&buffer, "JPEG"));
    PictureBox box;
    box.setGeometry(5, 6, 248, 194);
    box.setPicture(Picture(jpeg, "test"));
    QCOMPARE(box.geometry(), QRect(5, 6, 30, 20));
    PictureBox holder;
    holder.setAutoSize(false);
    holder.setGeometry(0, 0, 17, 17);
    holder.setPicture(box.picture());
    QCOMPARE(holder.size(), QSize(17, 17));
  }

  // The themed frame runs along all four sides of the panel, whatever insets
  // the style draws it at, and inside it the panel is white.
  void groupPanelIsFramedOnAllSidesAndWhiteInside_data() {
    QTest::addColumn<QString>("style");
    QTest::newRow("Fusion") << "Fusion";
    QTest::newRow("Windows") << "Windows";
  }
  void groupPanelIsFramedOnAllSidesAndWhiteInside() {
    QFETCH(QString, style);
    const std::unique_ptr<QStyle> theme(QStyleFactory::create(style));
    QVERIFY(theme);
    GroupPanel panel;
    panel.setStyle(theme.get());
    QPalette white = panel.palette();
    white.setColor(QPalette::Window, Qt::white);
    panel.setPalette(white);
    panel.setAutoFillBackground(true);
    panel.resize(280, 180);
    const QImage image = panel.grab().toImage();
    const QMargins in = panel.frameInsets();
    QVERIFY(in.left() > 0 && in.top() > 0 && in.right() > 0 && in.bottom() > 0);

    // Along each side, at a quarter, half and three quarters of its length,
    // something darker than white lies within the inset.
    const auto framed = [&](QPoint from, QPoint step, int inset) {
      for (int i = 0; i < inset; ++i, from += step) {
        if (image.pixelColor(from).lightness() < 250) return true;
      }
      return false;
    };
    const int w = image.width(), h = image.height();
    for (int k = 1; k <= 3; ++k) {
      QVERIFY2(framed({0, h * k / 4}, {1, 0}, in.left()), "left");
      QVERIFY2(framed({w * k / 4, 0}, {0, 1}, in.top()), "top");
      QVERIFY2(framed({w - 1, h * k / 4}, {-1, 0}, in.right()), "right");
      QVERIFY2(framed({w * k / 4, h - 1}, {0, -1}, in.bottom()), "bottom");
    }
    const QRect inside = image.rect().marginsRemoved(in);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
      for (int x = inside.left(); x <= inside.right(); ++x) {
        if (image.pixelColor(x, y) != QColor(Qt::white)) {
          QFAIL(qPrintable(QString("not white at %1,%2").arg(x).arg(y)));
        }
      }
    }
  }

  // The owner is lowered from stay-on-top while the dialog is up, then on
  // top, active and focused on its first control again.
  void modalShowingLowersAndRestoresTheOwner() {
    ThreeButtons owner;
    owner.window.setWindowFlag(Qt::WindowStaysOnTopHint);
    setTabCycle(owner.window, {owner.b, owner.c, owner.a});
    owner.showActive();
    QApplication::focusWidget()->clearFocus();  // no control has the focus
    QDialog dialog(&owner.window);
    bool onTopMeanwhile = true;
    bool dialogModal = false;
    QTimer::singleShot(0, &dialog, [&] {
      onTopMeanwhile = owner.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint);
      dialogModal = QGuiApplication::modalWindow() == dialog.windowHandle();
      dialog.reject();
    });
    QCOMPARE(showModalOver(dialog, owner.window), int(QDialog::Rejected));
    QVERIFY(!onTopMeanwhile);
    QVERIFY(dialogModal);
    QVERIFY(owner.window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(owner.window.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QTRY_COMPARE(QApplication::focusWidget(), owner.b);
  }

  // Each showing connects the dialog's window to the application while it
  // has the focus; a closed dialog keeps none of those connections, however
  // often it was shown, and the owner's focus is still followed.
  void aClosedDialogKeepsNoFocusConnection() {
    ThreeButtons owner;
    owner.showActive();
    QDialog dialog(&owner.window);
    int whileUp = -1;
    // Closed once it has the focus, from the event loop.
    QObject closer;
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &closer, [&](QWindow* w) {
      if (w && w == dialog.windowHandle()) {
        whileUp = focusConnections(w);
        QTimer::singleShot(0, &dialog, &QDialog::reject);
      }
    });
    for (int i = 0; i < 3; ++i) {
      whileUp = -1;
      showModalOver(dialog, owner.window);
      QCOMPARE(whileUp, 1);
      QCOMPARE(focusConnections(dialog.windowHandle()), 0);
    }
    QTRY_COMPARE(QGuiApplication::focusWindow(), owner.window.windowHandle());
    QCOMPARE(focusConnections(owner.window.windowHandle()), 1);
    owner.c->setFocus();
    QCOMPARE(QGuiApplication::focusObject(), owner.c);
  }

  // While the dialog is up the owner's controls are disabled, so that
  // nothing reaches them by any way: a screen reader's actions, clicks and
  // keys sent straight to them, past Qt's modal blocking. The dialog itself
  // works; afterwards the focus is back where it was.
  void theOwnerRefusesEverythingWhileTheDialogIsUp() {
    ThreeButtons owner;
    owner.showActive();
    owner.c->setFocus();
    int pressed = 0;
    for (PushButton* b : {owner.a, owner.b, owner.c}) {
      connect(b, &QPushButton::clicked, [&pressed] { ++pressed; });
    }
    QDialog dialog(&owner.window);
    auto* ok = new PushButton("Ok", &dialog);
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::reject);
    struct Seen {
      bool ownerEnabled = true, dialogEnabled = false, okEnabled = false, sensitive = true;
      QWidget* ownerFocus = nullptr;
    } seen;
    QTimer::singleShot(0, &dialog, [&] {
      seen.ownerEnabled = owner.window.isEnabled();
      seen.dialogEnabled = dialog.isEnabled();
      seen.okEnabled = ok->isEnabled();
      seen.ownerFocus = owner.window.focusWidget();
      QAccessibleInterface* a = QAccessible::queryAccessibleInterface(owner.a);
      seen.sensitive = !a->state().disabled;
      a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
      QTest::mouseClick(owner.b, Qt::LeftButton);  // straight to the widget
      QKeyEvent space(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
      QCoreApplication::sendEvent(owner.c, &space);
      // «Ok» pressed as a screen reader presses it: it clicks 100 ms later,
      // after any press started before it.
      QAccessible::queryAccessibleInterface(ok)->actionInterface()->doAction(
          QAccessibleActionInterface::pressAction());
    });
    showModalOver(dialog, owner.window);
    QVERIFY(!seen.ownerEnabled);
    QVERIFY(!seen.sensitive);
    QVERIFY(seen.dialogEnabled);
    QVERIFY(seen.okEnabled);
    QCOMPARE(seen.ownerFocus, nullptr);
    QCOMPARE(pressed, 0);
    QVERIFY(owner.window.isEnabled());
    QTRY_COMPARE(QApplication::focusWidget(), owner.c);
  }

  // Qt's press action for a screen reader shows the button down and clicks
  // it 100 ms later without asking again whether it is enabled: a button
  // disabled meanwhile (a dialog came up) must not run its action.
  void aScreenReadersPressIsDroppedWhenTheButtonIsDisabledMeanwhile() {
    ThreeButtons window;
    window.showActive();
    QSignalSpy clicked(window.a, &QPushButton::clicked);
    QAccessible::queryAccessibleInterface(window.a)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    window.a->setEnabled(false);
    // b pressed next clicks after a's timer has run.
    QSignalSpy sentinel(window.b, &QPushButton::clicked);
    QAccessible::queryAccessibleInterface(window.b)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_COMPARE_WITH_TIMEOUT(sentinel.count(), 1, 30000);
    QCOMPARE(clicked.count(), 0);
    QVERIFY(!window.a->isDown());
    // Enabled, it is pressed as before.
    window.a->setEnabled(true);
    QAccessible::queryAccessibleInterface(window.a)->actionInterface()->doAction(
        QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
  }

  // A disabled field takes no text from a screen reader's text interface,
  // disabled on its own or with its window; enabled again it takes text.
  void aDisabledFieldTakesNoTextFromAScreenReader() {
    QWidget window;
    auto* field = new QLineEdit(&window);
    holdTextWhileDisabled(*field);
    window.show();
    QSignalSpy changed(field, &QLineEdit::textChanged);
    auto* editable = QAccessible::queryAccessibleInterface(field)->editableTextInterface();
    QVERIFY(editable);
    for (QWidget* disabled : {static_cast<QWidget*>(field), &window}) {
      disabled->setEnabled(false);
      editable->insertText(0, "3");
      editable->replaceText(0, 0, "4");
      QAccessible::queryAccessibleInterface(field)->setText(QAccessible::Value, "5");
      QCOMPARE(field->text(), QString());
      QCOMPARE(changed.count(), 0);
      disabled->setEnabled(true);
    }
    QCOMPARE(field->maxLength(), 32767);
    editable->insertText(0, "3");
    QCOMPARE(field->text(), QString("3"));
  }

  // A key sent straight to the native window of a disabled window passes
  // by Qt's modal blocking; the preview takes none of it.
  void aDisabledWindowPreviewsNoKeys() {
    QWidget window;
    std::u32string seen;
    installKeyPreview(window, [&seen](char32_t key) { seen += key; });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, "\x1b");
    window.setEnabled(false);
    QCoreApplication::sendEvent(window.windowHandle(), &escape);
    QVERIFY(seen.empty());
    window.setEnabled(true);
    QCoreApplication::sendEvent(window.windowHandle(), &escape);
    QCOMPARE(seen, std::u32string(U"\x1b"));
  }
};

QTEST_MAIN(WidgetLayerTest)
#include "widgets_test.moc"
