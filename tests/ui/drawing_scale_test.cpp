// The windows drawn smaller than Qt's scale 1, by their own drawing scale
// (ui/widgets/drawing_scale.h), at the scales of the small screens schools
// have: 0.85 on 1024 x 600, 0.81 on 800 x 600, 0.65 on 640 x 480, and the
// floor. Compared with the same windows at 1, in every state the drill's
// own texts give them: each control is where the scale puts it, inside its
// parent; text keeps its lines and is not cut; fonts, pictures and the
// dialog's one-pixel ring follow. (At 1 the layout is main_window_test's.)
// And the scale changed while the drill runs (the screen changed under
// it): both windows then are as if made at the new scale, to the pixel,
// and the pupil's task, typed answer and focus stay.

#include <QtTest>

#include <QStyleHints>

#include <map>

#include "testkit/window_parts.h"
#include "tests/ui/dialog_closer.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"
#include "ui/picture/jpeg_decoder.h"
#include "ui/picture/picture.h"
#include "ui/platform/display_scale.h"
#include "ui/widgets/drawing_scale.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

struct Placed {
  QRect geometry;
  int lines = 0;  // of a label's text
  // Of a caption that ends in a space, which Qt counts in its width at some
  // sizes and not at others.
  int trailingSpace = 0;
};
// Each control of both windows by its path and the state it is in: on the
// title screen and with each task open.
using Layout = std::map<QString, Placed>;

QImage grabbed(QWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB888); }

Layout layoutOfTheDrill() {
  Layout layout;
  MainWindow form;
  parts(*parts(form).feedbackDialog).messageLabel->setCaption("Верно! Выбираем следующее задание.");
  form.show();
  const std::function<void(QWidget&, const QString&)> describe = [&](QWidget& w,
                                                                     const QString& path) {
    for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow() || child->objectName().isEmpty()) continue;
      const QString name = path + "/" + child->objectName();
      Placed& placed = layout[name];
      placed.geometry = child->geometry();
      if (auto* label = qobject_cast<TextLabel*>(child)) {
        if (label->sizing() == TextLabel::Sizing::Auto) {
          placed.lines = child->height() / TextLabel::lineHeight(label->font());
          if (label->text().endsWith(u' ')) {
            placed.trailingSpace = QFontMetrics(label->font()).horizontalAdvance(u' ');
          }
        } else {
          // Whatever a label that keeps its size holds fits in it (but for
          // a pixel of its last line's leading, rounded up at small sizes).
          QVERIFY2(label->heightForWidth(label->width()) <= label->height() + 1,
                   qPrintable(name + ": " + label->text()));
        }
      }
      describe(*child, name);
    }
  };
  const auto snapshot = [&](const QString& when) {
    describe(form, when + ":mainWindow");
    describe(*parts(form).feedbackDialog, when + ":feedbackDialog");
  };
  snapshot("title screen");
  parts(form).startButton->click();
  for (int n = 1; n <= kTaskCount; ++n) {
    parts(form).taskButtons[n]->click();
    snapshot(QString("task %1").arg(n));
  }
  return layout;
}

// What a window shows of itself: every named control's place, font and
// text, by its path, and the window's own pixels.
struct Shown {
  std::map<QString, QString> controls;
  QImage pixels;
};

void describeControls(QWidget& w, const QString& path, std::map<QString, QString>& into) {
  for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    if (child->isWindow() || child->objectName().isEmpty()) continue;
    const QString name = path + "/" + child->objectName();
    const QRect g = child->geometry();
    const QFont f = child->font();
    QString text;
    if (auto* label = qobject_cast<QLabel*>(child)) text = label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(child)) text = button->text();
    if (auto* field = qobject_cast<QLineEdit*>(child)) text = field->text();
    into[name] = QString("%1,%2 %3x%4 %5 %6px %7% «%8»%9%10")
                     .arg(g.x())
                     .arg(g.y())
                     .arg(g.width())
                     .arg(g.height())
                     .arg(f.family())
                     .arg(f.pixelSize())
                     .arg(f.letterSpacing())
                     .arg(text)
                     .arg(child->isVisibleTo(&w) ? "" : " hidden")
                     .arg(child->isEnabled() ? "" : " disabled");
    describeControls(*child, name, into);
  }
}

Shown shownBy(QWidget& window) {
  Shown shown;
  shown.controls["size"] = QString("%1x%2").arg(window.width()).arg(window.height());
  describeControls(window, window.objectName(), shown.controls);
  shown.pixels = grabbed(window);
  return shown;
}

// Task 3 open, "1" typed and checked (the dialog comes up and is closed,
// the panel with it), the panel opened again and "12" typed.
void playUpToTheAnswer(MainWindow& form, const std::function<void()>& whileTheDialogIsUp) {
  parts(form).startButton->click();
  parts(form).taskButtons[3]->click();
  QLineEdit& field = *parts(form).answerField;
  field.setFocus();
  QTest::keyClicks(&field, "1");
  {
    struct WhileUp : QObject {
      std::function<void()> run;
      bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && run) QTimer::singleShot(0, this, run);
        return false;
      }
    } whileUp;
    whileUp.run = whileTheDialogIsUp;
    DialogCloser closer(form);
    // Installed last, it sees the showing first: it runs before the
    // closer's close.
    parts(form).feedbackDialog->installEventFilter(&whileUp);
    parts(form).checkButton->click();
    QCOMPARE(closer.seen.size(), 1);
  }
  parts(form).startButton->click();
  field.setFocus();
  QTest::keyClicks(&field, "12");
}

}  // namespace

class DrawingScaleTest : public QObject {
  Q_OBJECT

  Layout atOne;

 private slots:
  void initTestCase() { atOne = layoutOfTheDrill(); }
  void cleanup() { setDrawingScale(1); }

  // From the scale the drill started at to the one a new screen gives:
  // smaller (1024 x 600, the 1.5 window's 0.72 of a 1366 x 768 screen at
  // Qt's 1), to the floor, and back up to where it started, with the
  // dialog up meanwhile or not.
  void theScaleChangesWhileTheDrillRuns_data() {
    QTest::addColumn<qreal>("from");
    QTest::addColumn<qreal>("to");
    QTest::addColumn<bool>("dialogUp");
    QTest::newRow("1 to 0.85") << 1.0 << 0.85 << false;
    QTest::newRow("1 to 0.72, dialog up") << 1.0 << 0.72 << true;
    QTest::newRow("0.85 to the floor") << 0.85 << kSmallestScale << false;
    QTest::newRow("0.81 to 0.65, dialog up") << 0.81 << 0.65 << true;
    QTest::newRow("the floor back to 1") << kSmallestScale << 1.0 << false;
    QTest::newRow("0.72 back to 1, dialog up") << 0.72 << 1.0 << true;
  }

  void theScaleChangesWhileTheDrillRuns() {
    QFETCH(qreal, from);
    QFETCH(qreal, to);
    QFETCH(bool, dialogUp);
    // A cursor that blinks would differ between two grabs.
    QGuiApplication::styleHints()->setCursorFlashTime(0);

    setDrawingScale(to);
    MainWindow made;
    made.show();
    QVERIFY(QTest::qWaitForWindowExposed(&made));
    playUpToTheAnswer(made, {});
    const Shown mainMade = shownBy(made);
    const Shown dialogMade = shownBy(*parts(made).feedbackDialog);

    setDrawingScale(from);
    MainWindow changed;
    changed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&changed));
    bool changedWhileUp = false;
    const auto change = [&] {
      changedWhileUp = parts(changed).feedbackDialog->isVisible();
      setDrawingScale(to);
      changed.applyDrawingScale();
    };
    playUpToTheAnswer(changed, dialogUp ? std::function<void()>(change) : nullptr);
    if (!dialogUp) change();
    QCOMPARE(changedWhileUp, dialogUp);
    QVERIFY(changed.drill().state() == made.drill().state());
    QCOMPARE(parts(changed).answerField->text(), QString("12"));
    QCOMPARE(changed.focusWidget(), parts(changed).answerField);

    for (const auto& [made, changed] :
         {std::pair(mainMade, shownBy(changed)),
          std::pair(dialogMade, shownBy(*parts(changed).feedbackDialog))}) {
      QCOMPARE(changed.controls.size(), made.controls.size());
      for (const auto& [name, control] : made.controls) {
        QVERIFY2(changed.controls.at(name) == control,
                 qPrintable(name + ": " + changed.controls.at(name) +
                            ", made at the scale: " + control));
      }
      QVERIFY(changed.pixels == made.pixels);
    }
  }

  // Shown at 1 and moved, then drawn at 0.85: centred again, at its new
  // size, when it next comes up.
  void theDialogIsCentredAgainAfterTheScaleChanged() {
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    FeedbackDialog& dialog = *parts(form).feedbackDialog;
    DialogCloser closer(form);
    parts(form).startButton->click();
    QTest::keyClicks(parts(form).answerField, "1");
    parts(form).checkButton->click();
    dialog.move(dialog.pos() + QPoint(5, 5));
    setDrawingScale(0.85);
    form.applyDrawingScale();
    QPoint shownAt;
    const QMetaObject::Connection noted = connect(parts(dialog).okButton, &QPushButton::pressed,
                                                  this, [&] { shownAt = dialog.pos(); });
    parts(form).startButton->click();
    QTest::keyClicks(parts(form).answerField, "1");
    parts(form).checkButton->click();
    disconnect(noted);
    QCOMPARE(closer.seen.size(), 2);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QCOMPARE(dialog.size(), QSize(356, 113));
    QCOMPARE(shownAt, QPoint((screen.width() - 356) / 2, (screen.height() - 113) / 2));
  }

  void theWindowsAreDrawnSmaller_data() {
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1024x600") << 0.85;
    QTest::newRow("800x600") << 0.81;
    QTest::newRow("640x480") << 0.65;
    QTest::newRow("the floor") << kSmallestScale;
  }

  void theWindowsAreDrawnSmaller() {
    QFETCH(qreal, scale);
    setDrawingScale(scale);
    const Layout here = layoutOfTheDrill();
    QCOMPARE(here.size(), atOne.size());
    for (const auto& [name, placed] : here) {
      const Placed& one = atOne.at(name);
      const QRect& g = placed.geometry;
      const QString what = QString("%1 at %2,%3 %4x%5")
                               .arg(name)
                               .arg(g.x())
                               .arg(g.y())
                               .arg(g.width())
                               .arg(g.height());
      // The same lines as at full size: a caption that broke in two would
      // push its second line under the counters.
      QVERIFY2(placed.lines == one.lines,
               qPrintable(what + QString(": %1 lines, %2 at 1").arg(placed.lines).arg(one.lines)));
      if (name.endsWith("/headerRule")) {
        QCOMPARE(g, QRect(scaled(one.geometry).topLeft(), QSize(scaled(one.geometry).width(), 2)));
      } else if (name.contains("Label") || name.contains("Caption") || name.endsWith("Picture") ||
                 name.endsWith("/picture")) {
        // Sized by their text or picture, from where the layout puts them.
        // (The dialog's picture may be moved a pixel to keep inside its ring.)
        QVERIFY2((g.topLeft() - scaled(one.geometry).topLeft()).manhattanLength() <=
                     (name.endsWith("/picture") ? 1 : 0),
                 qPrintable(what));
        QVERIFY2(qAbs(g.width() - one.geometry.width() * scale) <= 2 + placed.trailingSpace,
                 qPrintable(what + QString(", %1 wide at 1").arg(one.geometry.width())));
      } else {
        QVERIFY2(g == scaled(one.geometry), qPrintable(what));
      }
    }

    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.size(), scaled(QSize(980, 680)));
    FeedbackDialog& dialog = *parts(form).feedbackDialog;
    QCOMPARE(dialog.size(), scaled(QSize(419, 133)));
    parts(form).startButton->click();
    QCOMPARE(parts(form).taskPanel->height(), scaled(575));
    // Every control inside the window and inside its parent.
    for (QWidget* root : {static_cast<QWidget*>(&form), static_cast<QWidget*>(&dialog)}) {
      for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isWindow() || w->window() != root || w->isHidden() || w->size().isEmpty()) continue;
        QVERIFY2(w->parentWidget()->rect().contains(w->geometry()), qPrintable(w->objectName()));
      }
    }

    // Fonts by their pixel size at the scale, in whole pixels.
    for (const auto& [w, px] :
         std::initializer_list<std::pair<QWidget*, int>>{{parts(form).definitionLabel, 27},
                                                         {parts(form).answerField, 27},
                                                         {parts(form).taskButtons[10], 27},
                                                         {parts(form).startButton, 19},
                                                         {parts(dialog).okButton, 19}}) {
      const int size = w->font().pixelSize();
      QVERIFY2(size == qRound(px * scale), qPrintable(w->objectName()));
    }

    // The pictures whole, made smaller from their double-size JPEGs.
    parts(form).taskButtons[9]->click();
    for (PictureBox* box : {parts(form).titlePicture, parts(form).bannerPicture,
                            parts(form).taskPicture, parts(dialog).picture}) {
      const Picture& p = box->picture();
      QCOMPARE(box->size(), scaled(p.size()));
      const QImage two = decodeJpeg(p.bytes2x(), p.name());
      QCOMPARE(grabbed(*box),
               two.scaled(box->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_RGB888));
    }

    // The dialog's ring one pixel of grey all round, the picture inside it.
    parts(dialog).messageLabel->setCaption("Ошибка.");
    const QImage ring = grabbed(dialog);
    const int w = ring.width(), h = ring.height();
    const QColor grey(128, 128, 128);
    for (int x = 0; x < w; ++x) {
      QVERIFY2(ring.pixelColor(x, 0) == grey && ring.pixelColor(x, h - 1) == grey,
               qPrintable(QString("at %1").arg(x)));
    }
    for (int y = 0; y < h; ++y) {
      QVERIFY2(ring.pixelColor(0, y) == grey && ring.pixelColor(w - 1, y) == grey,
               qPrintable(QString("at %1").arg(y)));
    }
  }
};

QTEST_MAIN(DrawingScaleTest)
#include "drawing_scale_test.moc"
