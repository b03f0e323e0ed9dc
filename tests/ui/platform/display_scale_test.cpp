// The rule that picks the scale the drill is drawn at (ui/display_scale.h):
// the scale asked for where the window and its frame fit the work area,
// otherwise the largest in whole percent that fits, never below 0.6, where
// text is still readable; below 1 by the windows themselves, Qt staying at 1
// (Qt 6.4 draws no widgets below it); and the checks on what the desktop and
// the user give it. Sizes in device pixels; the window is 980 x 680 logical
// pixels.

#include <QtTest>

#include "ui/platform/display_scale.h"

using namespace srednee::ui;

namespace {

const QSize kClient(980, 680);
// openbox's frame round a window of fixed size: a 20-pixel title bar and a
// one-pixel border.
const QMargins kOpenbox(1, 20, 1, 1);

}  // namespace

class DisplayScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void theScaleThatFits_data() {
    QTest::addColumn<qreal>("wanted");
    QTest::addColumn<QSize>("workArea");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<qreal>("scale");
    QTest::newRow("1280x1024 at 1: unchanged") << 1.0 << QSize(1280, 1024) << kOpenbox << 1.0;
    QTest::newRow("1920x1080 at 1.25: fits") << 1.25 << QSize(1920, 1080) << kOpenbox << 1.25;
    QTest::newRow("3840x2160 at 2: fits") << 2.0 << QSize(3840, 2160) << kOpenbox << 2.0;
    QTest::newRow("3840x2160 at 3: fits") << 3.0 << QSize(3840, 2160) << kOpenbox << 3.0;
    QTest::newRow("1920x1080 at 1.5: fits without a panel")
        << 1.5 << QSize(1920, 1080) << kOpenbox << 1.5;
    // 1020 + 21 = 1041 rows are more than 1040; at 1.49 the window is 1013.
    QTest::newRow("1920x1080 at 1.5 above a 40-pixel panel")
        << 1.5 << QSize(1920, 1040) << kOpenbox << 1.49;
    // (768 - 21) / 680 = 1.0985.
    QTest::newRow("1366x768 at 1.25: the height decides")
        << 1.25 << QSize(1366, 768) << kOpenbox << 1.09;
    // (1080 - 21) / 680 = 1.557; 1.56 would be 1061 + 21 rows.
    QTest::newRow("1920x1080 at 2 (QT_SCALE_FACTOR)")
        << 2.0 << QSize(1920, 1080) << kOpenbox << 1.55;
    // (1024 - 2) / 980 = 1.043.
    QTest::newRow("1024x1280 portrait at 2: the width decides")
        << 2.0 << QSize(1024, 1280) << kOpenbox << 1.04;
    QTest::newRow("exactly the room: 1227 x 871 at 1.25")
        << 1.25 << QSize(1227, 871) << kOpenbox << 1.25;
    QTest::newRow("one row less: 1227 x 870 at 1.25")
        << 1.25 << QSize(1227, 870) << kOpenbox << 1.24;
    // 680 * 1.15 = 782 exactly, a room that is no exact binary fraction.
    QTest::newRow("a room of exactly 1.15") << 2.0 << QSize(3000, 803) << kOpenbox << 1.15;
    QTest::newRow("a larger frame takes its share")
        << 1.25 << QSize(1366, 768) << QMargins(8, 48, 8, 8) << 1.04;
    QTest::newRow("no frame") << 1.25 << QSize(1366, 768) << QMargins() << 1.12;
    // Below 1 on the screens too small for the window at 1. (600 - 21) /
    // 680 = 0.851; (800 - 2) / 980 = 0.814; (640 - 2) / 980 = 0.651.
    QTest::newRow("1024x600 at 1.5") << 1.5 << QSize(1024, 600) << kOpenbox << 0.85;
    QTest::newRow("1024x600 at 1") << 1.0 << QSize(1024, 600) << kOpenbox << 0.85;
    QTest::newRow("1024x600 with a guessed frame")
        << 1.0 << QSize(1024, 600) << QMargins(8, 48, 8, 8) << 0.8;
    QTest::newRow("800x600 at 1") << 1.0 << QSize(800, 600) << kOpenbox << 0.81;
    QTest::newRow("640x480 at 1") << 1.0 << QSize(640, 480) << kOpenbox << 0.65;
    // (580 - 2) / 980 = 0.59: below the floor, drawn at it all the same.
    QTest::newRow("580x800: the floor") << 1.0 << QSize(580, 800) << kOpenbox << 0.6;
    QTest::newRow("one row less than the floor needs")
        << 1.0 << QSize(1280, 428) << kOpenbox << 0.6;
    QTest::newRow("exactly the floor's room") << 1.0 << QSize(1280, 429) << kOpenbox << 0.6;
    QTest::newRow("a frame larger than the screen") << 2.0 << QSize(100, 100) << kOpenbox << 0.6;
    QTest::newRow("0.8 asked for: taken") << 0.8 << QSize(1280, 1024) << kOpenbox << 0.8;
    QTest::newRow("0.8 asked for on 800x600") << 0.8 << QSize(800, 600) << kOpenbox << 0.8;
    QTest::newRow("0.5 asked for: raised to the floor")
        << 0.5 << QSize(1280, 1024) << kOpenbox << 0.6;
    QTest::newRow("1e-300 asked for: raised to the floor")
        << 1e-300 << QSize(1280, 1024) << kOpenbox << 0.6;
    QTest::newRow("1e9 asked for") << 1e9 << QSize(1920, 1080) << kOpenbox << 1.55;
    QTest::newRow("a title bar of INT_MAX, without overflow")
        << 2.0 << QSize(1280, 1024) << QMargins(0, INT_MAX, 0, 0) << 0.6;
    QTest::newRow("every side INT_MAX, without overflow")
        << 2.0 << QSize(1280, 1024) << QMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << 0.6;
  }

  void theScaleThatFits() {
    QFETCH(qreal, wanted);
    QFETCH(QSize, workArea);
    QFETCH(QMargins, frame);
    QFETCH(qreal, scale);
    const qreal chosen = fittingScale(wanted, kClient, workArea, frame);
    QCOMPARE(chosen, scale);
    // Whatever was chosen above the floor fits, as Qt sizes the window.
    if (chosen > kSmallestScale) {
      const QSize window = kClient * chosen;
      QVERIFY(window.width() + frame.left() + frame.right() <= workArea.width());
      QVERIFY(window.height() + frame.top() + frame.bottom() <= workArea.height());
    }
    QCOMPARE(fitsAt(kClient, chosen, workArea, frame),
             chosen > kSmallestScale || fitsAt(kClient, kSmallestScale, workArea, frame));
  }

  // The drawing scale a running window takes when its screen changes: by
  // the same rule, in whole percent of Qt's scale times it, never above the
  // one it started at; the window rounded to logical pixels first, then by
  // Qt to device pixels.
  void theZoomThatFits_data() {
    QTest::addColumn<qreal>("qtScale");
    QTest::addColumn<qreal>("largest");
    QTest::addColumn<QSize>("workArea");
    QTest::addColumn<qreal>("scale");  // Qt's times the zoom
    QTest::newRow("1920x1080 at 1.5: as it is") << 1.5 << 1.0 << QSize(1920, 1080) << 1.5;
    QTest::newRow("1920x1080 at 1.5 to 1366x768") << 1.5 << 1.0 << QSize(1366, 768) << 1.09;
    QTest::newRow("1920x1080 at 1.5 to 1024x600") << 1.5 << 1.0 << QSize(1024, 600) << 0.85;
    QTest::newRow("1280x1024 at 1 to 1024x600") << 1.0 << 1.0 << QSize(1024, 600) << 0.85;
    QTest::newRow("started at 0.85: no larger on a larger screen")
        << 1.0 << 0.85 << QSize(1280, 1024) << 0.85;
    QTest::newRow("below the floor: drawn at it") << 1.5 << 1.0 << QSize(512, 384) << 0.6;
    // At 0.91 the window is 619 rows rounded once, which fit 640 with the
    // frame; as drawn it is 413 logical rows, 620 device rows.
    QTest::newRow("rounded twice") << 1.5 << 1.0 << QSize(3000, 640) << 0.9;
  }

  void theZoomThatFits() {
    QFETCH(qreal, qtScale);
    QFETCH(qreal, largest);
    QFETCH(QSize, workArea);
    QFETCH(qreal, scale);
    const qreal zoom = fittingZoom(qtScale, largest, kClient, workArea, kOpenbox);
    QCOMPARE(qtScale * zoom, scale);
    QVERIFY(zoom <= largest);
    const QSize logical(qRound(kClient.width() * zoom), qRound(kClient.height() * zoom));
    QCOMPARE(fitsAt(logical, qtScale, workArea, kOpenbox), scale > kSmallestScale);
  }

  // Qt multiplies QT_SCALE_FACTOR with the desktop's scale: the setting
  // that gives the chosen scale keeps the desktop's share. Below 1 Qt is
  // made to draw at 1 and the windows draw themselves smaller.
  void theSettingThatGivesTheScale_data() {
    QTest::addColumn<qreal>("desktop");
    QTest::addColumn<qreal>("setting");
    QTest::addColumn<qreal>("chosen");
    QTest::addColumn<qreal>("newSetting");  // 0: Qt's scale stays
    QTest::addColumn<qreal>("zoom");
    QTest::newRow("Xft.dpi 120, nothing set") << 1.25 << 1.0 << 1.09 << 0.872 << 1.0;
    QTest::newRow("QT_SCALE_FACTOR=2 on a plain desktop") << 1.0 << 2.0 << 1.55 << 1.55 << 1.0;
    QTest::newRow("QT_SCALE_FACTOR=2 on Xft.dpi 144") << 1.5 << 2.0 << 1.5 << 1.0 << 1.0;
    QTest::newRow("a netbook at 96 dpi") << 1.0 << 1.0 << 0.85 << 0.0 << 0.85;
    QTest::newRow("a netbook at Xft.dpi 120") << 1.25 << 1.0 << 0.85 << 0.8 << 0.85;
    QTest::newRow("a netbook with QT_SCALE_FACTOR=2") << 1.0 << 2.0 << 0.85 << 1.0 << 0.85;
  }

  void theSettingThatGivesTheScale() {
    QFETCH(qreal, desktop);
    QFETCH(qreal, setting);
    QFETCH(qreal, chosen);
    QFETCH(qreal, newSetting);
    QFETCH(qreal, zoom);
    ScaleChoice choice;
    choice.current = desktop * setting;
    choice.chosen = chosen;
    QCOMPARE(choice.zoom(), zoom);
    QCOMPARE(choice.qtScale() * choice.zoom(), chosen);
    QCOMPARE(choice.changesQtScale(), newSetting != 0);
    if (newSetting == 0) return;
    QCOMPARE(choice.scaleFactorSetting(setting), newSetting);
    QCOMPARE(desktop * choice.scaleFactorSetting(setting), choice.qtScale());
  }

  // What a window manager says of its frame, believed only where each side
  // fits the screen (1280 x 1024 here).
  void framesAreChecked_data() {
    QTest::addColumn<QList<quint32>>("extents");  // left, right, top, bottom
    QTest::addColumn<std::optional<QMargins>>("frame");
    QTest::newRow("openbox") << QList<quint32>{1, 1, 20, 1} << std::optional(kOpenbox);
    QTest::newRow("none") << QList<quint32>{0, 0, 0, 0} << std::optional(QMargins());
    QTest::newRow("the whole screen") << QList<quint32>{1280, 1280, 1024, 1024}
                                      << std::optional(QMargins(1280, 1024, 1280, 1024));
    QTest::newRow("5000-pixel sides")
        << QList<quint32>{5000, 5000, 5000, 5000} << std::optional<QMargins>();
    QTest::newRow("a top of 0x7fffffff")
        << QList<quint32>{1, 1, 0x7fffffff, 1} << std::optional<QMargins>();
    QTest::newRow("-1 written as a cardinal")
        << QList<quint32>{0xffffffff, 1, 20, 1} << std::optional<QMargins>();
    QTest::newRow("wider than the screen on one side")
        << QList<quint32>{1281, 0, 0, 0} << std::optional<QMargins>();
  }

  void framesAreChecked() {
    QFETCH(QList<quint32>, extents);
    QFETCH(std::optional<QMargins>, frame);
    QCOMPARE(checkedFrame(extents[0], extents[1], extents[2], extents[3], QSize(1280, 1024)),
             frame);
  }

  // QT_SCALE_FACTOR as users and broken desktops set it: a finite number
  // above 0 is taken, with a point or a comma; anything else is ignored
  // with one line that names it.
  void scaleSettingsAreChecked_data() {
    QTest::addColumn<std::optional<QByteArray>>("text");
    QTest::addColumn<std::optional<qreal>>("value");
    QTest::newRow("unset") << std::optional<QByteArray>() << std::optional<qreal>();
    QTest::newRow("empty, as unset") << std::optional<QByteArray>("") << std::optional<qreal>();
    QTest::newRow("2") << std::optional<QByteArray>("2") << std::optional<qreal>(2);
    QTest::newRow("1.5") << std::optional<QByteArray>("1.5") << std::optional<qreal>(1.5);
    QTest::newRow("1,5") << std::optional<QByteArray>("1,5") << std::optional<qreal>(1.5);
    QTest::newRow("1e9") << std::optional<QByteArray>("1e9") << std::optional<qreal>(1e9);
    QTest::newRow("1e-300") << std::optional<QByteArray>("1e-300") << std::optional<qreal>(1e-300);
    for (const char* bad : {"-1", "0", "-0", "inf", "nan", "abc", "1,5,0", "1.5,0", "1e400"}) {
      QTest::newRow(bad) << std::optional<QByteArray>(bad) << std::optional<qreal>();
    }
  }

  void scaleSettingsAreChecked() {
    QFETCH(std::optional<QByteArray>, text);
    QFETCH(std::optional<qreal>, value);
    const ScaleSetting setting = readScaleSetting(text);
    QCOMPARE(setting.value, value);
    if (text && !text->isEmpty() && !value) {
      QCOMPARE(setting.complaint, "srednee: QT_SCALE_FACTOR=" + QString::fromLatin1(*text) +
                                      " is not a scale (a number above 0); ignored");
    } else {
      QVERIFY(setting.complaint.isEmpty());
    }
  }
};

QTEST_MAIN(DisplayScaleTest)
#include "display_scale_test.moc"
