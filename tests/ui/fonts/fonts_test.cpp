// The drill drawn with the faces built into it, whatever fonts fontconfig
// finds (tests/ui/fonts/CMakeLists.txt runs this with the machine's own,
// with fonts-noto-core's only and with none at all): every control keeps
// the place and size of the reference layout (layout.txt, as the drill is
// drawn with Liberation Sans and DejaVu Sans installed), every text is
// drawn by a built-in face that has each of its characters, and the
// windows, grabbed into SREDNEE_FONTS_GRABS, are compared with the grabs of
// the machine's own fonts by fonts_compare.sh.

#include <QFontInfo>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

#include <functional>

#include "testkit/window_parts.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"
#include "ui/widgets/push_button.h"
#include "ui/widgets/text_label.h"

using namespace srednee::ui;
using srednee::kTaskCount;

namespace {

// Every control of a window with its place, one line each.
void describe(QWidget& w, const QString& path, QStringList& lines) {
  for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow()) continue;
    const QString name = path + "/" + child->objectName();
    const QRect g = child->geometry();
    lines
        << QString("%1 %2,%3 %4x%5").arg(name).arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    describe(*child, name, lines);
  }
}

// The text a control shows, where it shows one.
QString shownText(QWidget& w) {
  if (auto* label = qobject_cast<TextLabel*>(&w)) return label->text();
  if (auto* button = qobject_cast<QAbstractButton*>(&w)) return button->text();
  if (auto* field = qobject_cast<QLineEdit*>(&w)) return field->text();
  return {};
}

// Where a control's text is drawn by another face than a built-in one, or
// has a character the face lacks (which would be an empty box): one line.
QStringList missingCharacters(QWidget& window) {
  QStringList faults;
  for (QWidget* w : window.findChildren<QWidget*>()) {
    const QString text = shownText(*w);
    if (text.isEmpty() || !w->isVisibleTo(&window)) continue;
    const QFontInfo info(w->font());
    if (!info.family().startsWith("Srednee Sans")) {
      faults << w->objectName() + " is drawn with " + info.family();
    }
    const QFontMetrics metrics(w->font());
    for (const char32_t c : text.toUcs4()) {
      if (c != '\n' && c != '&' && !metrics.inFontUcs4(c)) {
        faults << w->objectName() + QString(": U+%1 missing").arg(uint(c), 4, 16, QChar('0'));
      }
    }
  }
  return faults;
}

// Runs `noted` once the widget has shown, from the event loop.
class WhenShown : public QObject {
 public:
  WhenShown(QWidget& widget, std::function<void()> noted) : noted_(std::move(noted)) {
    widget.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Show) QTimer::singleShot(0, this, noted_);
    return false;
  }

 private:
  std::function<void()> noted_;
};

QString grabsFolder() { return qEnvironmentVariable("SREDNEE_FONTS_GRABS"); }

void save(QWidget& w, const QString& name) {
  if (grabsFolder().isEmpty()) return;
  QDir().mkpath(grabsFolder());
  QVERIFY(w.grab().toImage().save(grabsFolder() + "/" + name + ".png"));
}

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void theDrillIsDrawnAsDesigned() {
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    FeedbackDialog& dialog = *parts(form).feedbackDialog;
    QStringList layout, faults;
    const auto snapshot = [&](const QString& when) {
      layout << "-- " + when;
      describe(form, "mainWindow", layout);
      faults << missingCharacters(form);
    };
    snapshot("title screen");
    save(form, "title");
    parts(form).startButton->click();
    for (int n = 1; n <= kTaskCount; ++n) {
      parts(form).taskButtons[n]->click();
      snapshot(QString("task %1").arg(n));
      if (n == 1 || n == 9) save(form, QString("task%1").arg(n));
    }
    parts(form).taskButtons[1]->click();
    parts(form).answerField->setFocus();
    QTest::keyClicks(parts(form).answerField, "3");
    // The dialog runs a modal loop: noted and grabbed as it shows, then
    // closed, with nothing asserted meanwhile.
    WhenShown closer(dialog, [&] {
      if (!QTest::qWaitForWindowExposed(&dialog)) faults << "the dialog was not exposed";
      layout << "-- the dialog";
      describe(dialog, "feedbackDialog", layout);
      faults << missingCharacters(dialog);
      if (!grabsFolder().isEmpty()) dialog.grab().toImage().save(grabsFolder() + "/dialog.png");
      QTest::mouseClick(parts(dialog).okButton, Qt::LeftButton);
    });
    parts(form).checkButton->click();
    QVERIFY(!dialog.isVisible());
    QVERIFY(layout.contains("-- the dialog"));
    // Menus and Qt's own boxes: the default font.
    const QFontInfo menus(QApplication::font("QMenu"));
    if (menus.family() != "Srednee Sans Wide") faults << "menus are drawn with " + menus.family();

    if (!qEnvironmentVariableIsEmpty("SREDNEE_FONTS_LAYOUT_OUT")) {
      QFile out(qEnvironmentVariable("SREDNEE_FONTS_LAYOUT_OUT"));
      QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Text));
      out.write(layout.join('\n').toUtf8() + '\n');
    }
    QFile reference(QFINDTESTDATA("layout.txt"));
    QVERIFY(reference.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList expected =
        QString::fromUtf8(reference.readAll()).split('\n', Qt::SkipEmptyParts);
    QStringList differences;
    for (qsizetype i = 0; i < std::max(layout.size(), expected.size()); ++i) {
      const QString got = layout.value(i), want = expected.value(i);
      if (got != want)
        differences << "line " + QString::number(i + 1) + ": " + got + " (reference: " + want + ")";
    }
    QVERIFY2(differences.isEmpty(), qPrintable(differences.mid(0, 12).join('\n')));
    faults.removeDuplicates();
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
  }
};

QTEST_MAIN(FontsTest)
#include "fonts_test.moc"
