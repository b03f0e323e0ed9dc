// The windows on a screen that scales. CTest runs this three times, with
// QT_SCALE_FACTOR 1, 1.25 and 2 (Qt reads it only when the application
// starts): the layout stays the same in logical pixels (the runs above 1
// compare every control with a run of their own at 1), the grabs grow by the
// ratio, text is drawn at the device's resolution, the dialog's frame stays
// one logical pixel drawn sharp, and above 1 the pictures are drawn from
// their double-size JPEGs, decoded at the first draw: as they are at 2,
// resampled to the device's size at 1.25.

#include <QDir>
#include <QProcess>
#include <QResource>
#include <QtTest>

#include "testkit/window_parts.h"
#include "tests/ui/capture_stderr.h"
#include "ui/feedback_dialog.h"
#include "ui/main_window.h"
#include "ui/picture/jpeg_decoder.h"
#include "ui/picture/picture.h"

using namespace srednee;
using namespace srednee::ui;

namespace {

// The device pixel ratio this run was started for.
qreal expectedRatio() {
  return qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
             ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
             : 1;
}

bool isWhole(qreal ratio) { return ratio == std::floor(ratio); }

// What the widget puts on the screen, in device pixels, in the format the
// pictures are decoded into.
QImage grabbed(QWidget& w) {
  QImage image = w.grab().toImage().convertToFormat(QImage::Format_RGB32);
  image.setDevicePixelRatio(1);
  return image;
}

QByteArray builtIn(const QString& name) {
  return Picture::fromResource(":/pictures/" + name).bytes();
}

const QColor kGrey(128, 128, 128);

// Every control of both windows with its place in logical pixels, one line
// each: on the title screen and then with each task open.
QStringList layoutOfTheDrill() {
  QStringList lines;
  MainWindow form;
  form.show();
  const std::function<void(QWidget&, const QString&)> describe = [&](QWidget& w,
                                                                     const QString& path) {
    for (QWidget* child : w.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child->isWindow()) continue;
      const QString name =
          path + "/" + child->objectName() + ":" + child->metaObject()->className();
      const QRect g = child->geometry();
      lines << QString("%1 %2,%3 %4x%5")
                   .arg(name)
                   .arg(g.x())
                   .arg(g.y())
                   .arg(g.width())
                   .arg(g.height());
      describe(*child, name);
    }
  };
  const auto snapshot = [&](const QString& when) {
    lines << "-- " + when;
    describe(form, "mainWindow");
    describe(*parts(form).feedbackDialog, "feedbackDialog");
  };
  snapshot("title screen");
  parts(form).startButton->click();
  for (int n = 1; n <= kTaskCount; ++n) {
    parts(form).taskButtons[n]->click();
    snapshot(QString("task %1").arg(n));
  }
  return lines;
}

// Of the 2 x 2 blocks of device pixels that hold any ink, the share that are
// not one colour: none when text is drawn at ratio 1 and blown up, most when
// it is drawn at the device's resolution.
double finelyDrawnShare(const QImage& image) {
  int inked = 0, fine = 0;
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      const QRgb a = image.pixel(x, y), b = image.pixel(x + 1, y), c = image.pixel(x, y + 1),
                 d = image.pixel(x + 1, y + 1);
      const QRgb white = qRgb(255, 255, 255);
      if (a == white && b == white && c == white && d == white) continue;
      ++inked;
      if (a != b || b != c || c != d) ++fine;
    }
  }
  return inked == 0 ? 0 : double(fine) / inked;
}

}  // namespace

class HiDpiTest : public QObject {
  Q_OBJECT

  qreal ratio = 1;

 private slots:
  void initTestCase() {
    ratio = expectedRatio();
    QVERIFY2(ratio == 1 || ratio == 1.25 || ratio == 2, "run with QT_SCALE_FACTOR 1, 1.25 or 2");
  }

  void theWindowsScaleAsAWhole() {
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.devicePixelRatioF(), ratio);
    QCOMPARE(form.size(), QSize(980, 680));
    QCOMPARE(parts(form).startButton->geometry(), QRect(565, 544, 122, 33));
    QCOMPARE(parts(form).bannerPicture->geometry(), QRect(16, 8, 564, 53));
    QCOMPARE(parts(form).titlePicture->geometry(), QRect(560, 248, 376, 308));
    const QPixmap shot = form.grab();
    QCOMPARE(shot.size(), QSize(980, 680) * ratio);
    QCOMPARE(shot.deviceIndependentSize(), QSizeF(980, 680));

    parts(form).startButton->click();
    QCOMPARE(parts(form).taskPicture->geometry(), QRect(672, 104, 250, 200));
    parts(form).taskButtons[9]->click();
    QCOMPARE(parts(form).taskPicture->geometry(), QRect(672, 104, 276, 200));

    FeedbackDialog& dialog = *parts(form).feedbackDialog;
    QCOMPARE(dialog.size(), QSize(419, 133));
    QCOMPARE(parts(dialog).picture->geometry(), QRect(295, 1, 123, 120));
    QCOMPARE(dialog.grab().size(), QSize(419, 133) * ratio);
  }

  // Compared with the layout of a run at ratio 1 (this test, started again
  // with QT_SCALE_FACTOR=1): every control, in both windows, in every state
  // the drill's own texts give it, is where and as large as it was. Labels
  // that follow their text measure it in a font hinted at the device's size,
  // so this is not a given.
  void theLayoutIsTheSameInLogicalPixels() {
    const QStringList here = layoutOfTheDrill();
    QVERIFY2(here.size() > 11 * 40, qPrintable(QString::number(here.size())));
    if (const QString out = qEnvironmentVariable("SREDNEE_LAYOUT_TO"); !out.isEmpty()) {
      QFile file(out);
      QVERIFY(file.open(QIODevice::WriteOnly));
      file.write(here.join('\n').toUtf8());
      return;
    }
    if (ratio == 1) QSKIP("compared in the runs above ratio 1");

    QTemporaryDir dir;
    const QString out = dir.filePath("layout.txt");
    QProcess run;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_SCALE_FACTOR", "1");
    env.insert("SREDNEE_LAYOUT_TO", out);
    run.setProcessEnvironment(env);
    run.start(QCoreApplication::applicationFilePath(), {"theLayoutIsTheSameInLogicalPixels"});
    QVERIFY(run.waitForFinished(60000));
    QVERIFY2(run.exitCode() == 0, run.readAllStandardOutput().constData());
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList atOne = QString::fromUtf8(file.readAll()).split('\n');
    for (qsizetype i = 0; i < std::min(here.size(), atOne.size()); ++i) {
      QCOMPARE(here[i], atOne[i]);
    }
    QCOMPARE(here.size(), atOne.size());
  }

  // Text is drawn at the device's resolution, not drawn small and blown up.
  void textIsDrawnSharp_data() {
    QTest::addColumn<QString>("control");
    QTest::newRow("definition") << "definitionLabel";
    QTest::newRow("«начинаем»") << "startButton";
    QTest::newRow("dialog message") << "feedbackDialog.messageLabel";
  }

  void textIsDrawnSharp() {
    QFETCH(QString, control);
    if (ratio == 1) QSKIP("at ratio 1 a device pixel is a logical one");
    if (!isWhole(ratio)) QSKIP("measured in blocks of whole device pixels per logical one");
    MainWindow form;
    parts(*parts(form).feedbackDialog)
        .messageLabel->setCaption("Верно! Выбираем следующее задание.");
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QWidget& window = control.startsWith("feedbackDialog.")
                          ? static_cast<QWidget&>(*parts(form).feedbackDialog)
                          : form;
    QWidget* w = window.findChild<QWidget*>(control.section('.', -1));
    QVERIFY(w);
    // The window's pixels where the control lies (a label has no background
    // of its own).
    QImage image = window.grab(w->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), w->size() * ratio);
    image.setDevicePixelRatio(1);
    const double share = finelyDrawnShare(image);
    QVERIFY2(share > 0.4, qPrintable(QString("%1 of the inked blocks drawn finely").arg(share)));
  }

  // The ring is the outermost logical pixel: as many whole device pixels
  // deep as it covers (`ratio` at 2, one at 1.25), exactly grey (no
  // antialiased blend), with white inside it.
  void theDialogFrameIsOneLogicalPixelDrawnSharp() {
    FeedbackDialog dialog;
    parts(dialog).messageLabel->setCaption("Ошибка.");
    const QImage image = grabbed(dialog);
    const int w = image.width(), h = image.height();
    QCOMPARE(QSize(w, h), QSize(419, 133) * ratio);
    for (int ring = 0; ring < static_cast<int>(ratio); ++ring) {
      for (int x = 0; x < w; ++x) {
        QCOMPARE(image.pixelColor(x, ring), kGrey);
        QCOMPARE(image.pixelColor(x, h - 1 - ring), kGrey);
      }
      for (int y = 0; y < h; ++y) {
        QCOMPARE(image.pixelColor(ring, y), kGrey);
        QCOMPARE(image.pixelColor(w - 1 - ring, y), kGrey);
      }
    }
    // Just inside the ring, where no control lies: white on all four sides
    // (the picture touches the ring at the top right, so the right side is
    // looked at below it).
    const int in = static_cast<int>(std::ceil(ratio));
    for (const QPoint p :
         {QPoint(in, in), QPoint(w / 3, in), QPoint(in, h / 2), QPoint(w / 3, h - 1 - in),
          QPoint(w - 1 - in, h - 1 - in), QPoint(w - 1 - in, qRound(125 * ratio))}) {
      QVERIFY2(image.pixelColor(p) == QColor(Qt::white),
               qPrintable(QString("at %1,%2").arg(p.x()).arg(p.y())));
    }
  }

  // Each box shows exactly the pixels of one of its picture's JPEGs: at 1 the
  // ordinary one, at 2 the double-size one, one JPEG pixel per device pixel,
  // and at 1.25 the double-size one made smaller to the device's size, not
  // the ordinary one made larger.
  void picturesAreDrawnFromTheJpegForTheRatio_data() {
    QTest::addColumn<QString>("box");
    QTest::newRow("banner") << "bannerPicture";
    QTest::newRow("title") << "titlePicture";
    QTest::newRow("task 9") << "taskPicture";
    QTest::newRow("dialog") << "feedbackDialog.picture";
  }

  void picturesAreDrawnFromTheJpegForTheRatio() {
    QFETCH(QString, box);
    MainWindow form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    parts(form).startButton->click();
    parts(form).taskButtons[9]->click();
    PictureBox* picture = box == "feedbackDialog.picture"
                              ? parts(*parts(form).feedbackDialog).picture
                              : form.findChild<PictureBox*>(box);
    QVERIFY(picture);
    const QImage drawn = grabbed(*picture);
    QCOMPARE(drawn.size(), picture->picture().size() * ratio);

    const Picture& p = picture->picture();
    QVERIFY(!p.bytes2x().isEmpty());
    const QImage one = decodeJpeg(p.bytes(), p.name());
    const QImage two = decodeJpeg(p.bytes2x(), p.name());
    QCOMPARE(two.size(), one.size() * 2);
    const QSize device = p.size() * ratio;
    if (ratio == 1) {
      QCOMPARE(drawn, one);
      QVERIFY(p.isDecoded());
      QVERIFY(!p.isDecoded2x());
    } else {
      const QImage fromTwo = two.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      const QImage fromOne = one.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
      QCOMPARE(drawn, fromTwo);
      QVERIFY(drawn != fromOne);
      QVERIFY(p.isDecoded2x());
      QVERIFY(!p.isDecoded());
    }
  }

  // Only what is drawn is decoded, and only at the ratio it is drawn at.
  void onlyWhatIsShownIsDecoded() {
    MainWindow form;
    for (PictureBox* box : form.findChildren<PictureBox*>()) {
      QVERIFY2(!box->picture().isDecoded() && !box->picture().isDecoded2x(),
               qPrintable(box->objectName()));
    }
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const auto decodedAtRatio = [this](const Picture& p) {
      return ratio == 1 ? p.isDecoded() && !p.isDecoded2x() : p.isDecoded2x() && !p.isDecoded();
    };
    QTRY_VERIFY(decodedAtRatio(parts(form).bannerPicture->picture()));
    QVERIFY(decodedAtRatio(parts(form).titlePicture->picture()));
    for (int n = 1; n <= kTaskCount; ++n) {
      QVERIFY(!parts(form).taskPictureHolders[n]->picture().isDecoded() &&
              !parts(form).taskPictureHolders[n]->picture().isDecoded2x());
    }
    QVERIFY(!parts(*parts(form).feedbackDialog).picture->picture().isDecoded2x());
  }

  // Whatever the screen: every built-in picture has its double-size JPEG,
  // built in like the others and exactly twice the size.
  void everyBuiltInPictureHasItsDoubleSize_data() {
    QTest::addColumn<QString>("name");
    const QStringList pictures = QDir(":/pictures").entryList({"*.jpg"}, QDir::Files, QDir::Name);
    for (const QString& file : pictures) {
      if (file.endsWith("@2x.jpg")) continue;
      const QString name = file.chopped(4);
      QTest::newRow(qPrintable(name)) << name;
    }
  }

  void everyBuiltInPictureHasItsDoubleSize() {
    QFETCH(QString, name);
    const Picture p = Picture::fromResource(":/pictures/" + name + ".jpg");
    QCOMPARE(static_cast<const void*>(p.bytes2x().constData()),
             static_cast<const void*>(QResource(":/pictures/" + name + "@2x.jpg").data()));
    QCOMPARE(readJpegSize(p.bytes2x(), name), p.size() * 2);
    const QImage& image = p.imageFor(2);
    QCOMPARE(image.size(), p.size() * 2);
    QCOMPARE(image.devicePixelRatio(), 2.0);
    QCOMPARE(image.deviceIndependentSize(), QSizeF(p.size()));
    QVERIFY(!p.isDecoded());
    // Every ratio above 1 draws from the double-size picture, made to the
    // device's size.
    for (const qreal r : {1.01, 1.25, 1.5, 1.75, 3.0}) {
      const QImage& resampled = p.imageFor(r);
      QCOMPARE(resampled.size(), p.size() * r);
      QCOMPARE(resampled.devicePixelRatio(), r);
    }
    QVERIFY(!p.isDecoded());
    QCOMPARE(&p.imageFor(1), &p.image());
    QCOMPARE(&p.imageFor(2), &image);
  }

  // A double-size JPEG that is not twice the size, or that does not decode,
  // is never drawn: the ordinary picture is, blown up.
  void aWrongDoubleSizeFallsBackToTheOrdinaryPicture() {
    const QByteArray task1 = builtIn("task1.jpg");
    Picture wrongSize;
    const QString err = captureStderr([&] { wrongSize = Picture(task1, "task1.jpg", task1); });
    QVERIFY(wrongSize.bytes2x().isEmpty());
    QCOMPARE(err, QString("srednee: picture \"task1@2x.jpg\" is not twice the size of "
                          "\"task1.jpg\"; not used\n"));
    QCOMPARE(&wrongSize.imageFor(2), &wrongSize.image());

    // A header that promises the size, with the data cut off after it.
    const QByteArray double1 = builtIn("task1@2x.jpg");
    const Picture cut(task1, "task1.jpg", double1.left(double1.size() / 3));
    QCOMPARE(cut.bytes2x().size(), double1.size() / 3);
    QImage image;
    const QString cutErr = captureStderr([&] { image = cut.imageFor(2); });
    QCOMPARE(image.size(), QSize(250, 200));
    QVERIFY(cutErr.startsWith("srednee: picture \"task1@2x.jpg\" cannot be decoded: "));
    QVERIFY(cut.isDecoded2x());
    QCOMPARE(&cut.imageFor(2), &cut.image());
  }

  void copiesShareBothJpegs() {
    const Picture original = Picture::fromResource(":/pictures/title.jpg");
    original.imageFor(2);
    const Picture copy = original;
    QCOMPARE(copy.bytes2x().constData(), original.bytes2x().constData());
    QVERIFY(!copy.isDecoded2x());
    Picture assigned;
    assigned = original;
    QCOMPARE(assigned.bytes2x().constData(), original.bytes2x().constData());
    QVERIFY(!assigned.isDecoded2x());
  }
};

QTEST_MAIN(HiDpiTest)
#include "hidpi_test.moc"
