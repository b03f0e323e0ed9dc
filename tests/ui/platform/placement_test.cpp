// Where the main window goes on a screen (ui/platform/placement.h): centred
// in the work area, frame and all, and inside the screen whatever the work
// area and the frame say. Logical pixels; the window is 980 x 680.

#include <QtTest>

#include "ui/platform/placement.h"

using namespace srednee::ui;

namespace {

const QSize kClient(980, 680);
const QMargins kOpenbox(1, 20, 1, 1);

}  // namespace

class PlacementTest : public QObject {
  Q_OBJECT

 private slots:
  void theWindowIsPlaced_data() {
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QPoint>("origin");
    const QRect screen(0, 0, 1280, 1024);
    // (1280 - 982) / 2 + 1, (1024 - 701) / 2 + 20.
    QTest::newRow("centred, frame and all") << kOpenbox << screen << screen << QPoint(150, 181);
    QTest::newRow("no frame") << QMargins() << screen << screen << QPoint(150, 172);
    QTest::newRow("above a 40-pixel panel")
        << kOpenbox << QRect(0, 0, 1280, 984) << screen << QPoint(150, 161);
    QTest::newRow("the second of two monitors")
        << kOpenbox << QRect(1280, 0, 1024, 768) << QRect(1280, 0, 1024, 768)
        << QPoint(1280 + 21 + 1, 33 + 20);
    // Exactly the room: the title bar at the top edge.
    QTest::newRow("a window that only just fits")
        << kOpenbox << QRect(0, 0, 982, 701) << QRect(0, 0, 982, 701) << QPoint(1, 20);
    // Too large: the top-left corner, title bar and all, stays on the screen.
    QTest::newRow("larger than the screen")
        << kOpenbox << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QPoint(1, 20);
    // Less than half the screen either way is no work area: the screen.
    QTest::newRow("a work area of a strip at the top: the screen")
        << kOpenbox << QRect(0, 0, 1280, 20) << screen << QPoint(150, 181);
    QTest::newRow("a work area of a strip at the bottom: the screen")
        << kOpenbox << QRect(0, 1000, 1280, 24) << screen << QPoint(150, 181);
    QTest::newRow("a work area of one pixel: the screen")
        << kOpenbox << QRect(0, 0, 1, 1) << screen << QPoint(150, 181);
    QTest::newRow("a work area of a column narrower than half the screen: the screen")
        << kOpenbox << QRect(0, 0, 639, 1024) << screen << QPoint(150, 181);
    QTest::newRow("a work area of the screen's lower half")
        << kOpenbox << QRect(0, 512, 1280, 512) << screen << QPoint(150, 1024 - 1 - 680);
    QTest::newRow("a work area of the left half")
        << kOpenbox << QRect(0, 0, 640, 1024) << screen << QPoint(1, 181);
    QTest::newRow("a work area of the right half")
        << kOpenbox << QRect(640, 0, 640, 1024) << screen << QPoint(1280 - 1 - 980, 181);
    QTest::newRow("a work area beyond the screen: the screen")
        << kOpenbox << QRect(-500, -500, 5000, 5000) << screen << QPoint(150, 181);
    QTest::newRow("a work area of negative size: the screen")
        << kOpenbox << QRect(100, 100, -50, -50) << screen << QPoint(150, 181);
    QTest::newRow("an empty work area: the screen")
        << kOpenbox << QRect() << screen << QPoint(150, 181);
    QTest::newRow("a work area beside the screen: the screen")
        << kOpenbox << QRect(2000, 0, 1280, 1024) << screen << QPoint(150, 181);
    QTest::newRow("a work area one pixel wider than the screen, as Qt rounds it")
        << kOpenbox << QRect(640, 0, 641, 1024) << screen << QPoint(1280 - 1 - 980, 181);
    QTest::newRow("frames of INT_MAX, without overflow")
        << QMargins(INT_MAX, INT_MAX, INT_MAX, INT_MAX) << screen << screen
        << QPoint(INT_MAX, INT_MAX);
  }

  void theWindowIsPlaced() {
    QFETCH(QMargins, frame);
    QFETCH(QRect, workArea);
    QFETCH(QRect, screen);
    QFETCH(QPoint, origin);
    const QPoint placed = placedClientOrigin(kClient, frame, workArea, screen);
    QCOMPARE(placed, origin);
    // Where the frame leaves room, the window and its frame lie on the screen.
    if (qint64(kClient.width()) + frame.left() + frame.right() <= screen.width() &&
        qint64(kClient.height()) + frame.top() + frame.bottom() <= screen.height()) {
      QVERIFY(screen.contains(QRect(placed, kClient).marginsAdded(frame)));
    }
  }

  void whetherAWindowLiesInsideAWorkArea_data() {
    QTest::addColumn<QRect>("outer");
    QTest::addColumn<bool>("inside");
    QTest::newRow("on the first") << QRect(149, 161, 982, 701) << true;
    QTest::newRow("on the second") << QRect(1300, 20, 982, 701) << true;
    QTest::newRow("across both") << QRect(800, 20, 982, 701) << false;
    QTest::newRow("below the first") << QRect(149, 600, 982, 701) << false;
    QTest::newRow("off every screen") << QRect(5000, 5000, 982, 701) << false;
  }

  void whetherAWindowLiesInsideAWorkArea() {
    QFETCH(QRect, outer);
    QFETCH(bool, inside);
    QCOMPARE(liesInsideOneOf(outer, {QRect(0, 0, 1280, 1024), QRect(1280, 0, 1366, 768)}), inside);
  }
};

QTEST_MAIN(PlacementTest)
#include "placement_test.moc"
