// The one line a start that opens no window ends with
// (ui/platform/start_failure.h): the cause among Qt's lines, never only
// Qt's closing advice to reinstall.

#include <QtTest>

#include "ui/platform/start_failure.h"

using namespace srednee::ui;

namespace {

const QString kNoPlugin =
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\nAvailable platform plugins are: "
    "eglfs, minimal, offscreen, wayland, xcb.";

}  // namespace

class StartFailureTest : public QObject {
  Q_OBJECT

 private slots:
  void theCauseIsNamed_data() {
    QTest::addColumn<QList<QtLine>>("said");
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QString>("reason");
    const QtLine refused{false, "qt.qpa.xcb", "could not connect to display :4711"};
    const QtLine unset{false, "qt.qpa.xcb", "could not connect to display "};
    const QtLine noWlDisplay{false, "qt.qpa.wayland",
                             "Failed to create wl_display (No such file or directory)"};
    const QtLine noPlugin{false, "qt.qpa.plugin",
                          "Could not find the Qt platform plugin \"abc\" in \"\""};
    const QtLine debug{true, "qt.qpa.xcb", "a debug line nobody asked for"};
    QTest::newRow("a display that refuses") << QList<QtLine>{refused} << QByteArray(":4711")
                                            << QByteArray() << "could not connect to display :4711";
    QTest::newRow("DISPLAY unset, a garbage WAYLAND_DISPLAY")
        << QList<QtLine>{unset, noWlDisplay} << QByteArray() << QByteArray("garbage")
        << "no X display (DISPLAY is not set); Failed to create wl_display (No such file or "
           "directory)";
    QTest::newRow("QT_QPA_PLATFORM=wayland, no compositor")
        << QList<QtLine>{noWlDisplay} << QByteArray(":0") << QByteArray()
        << "Failed to create wl_display (No such file or directory)";
    QTest::newRow("a nonsense QT_QPA_PLATFORM")
        << QList<QtLine>{noPlugin, noPlugin} << QByteArray(":0") << QByteArray()
        << "Could not find the Qt platform plugin \"abc\" in \"\"";
    QTest::newRow("nothing said, nothing set")
        << QList<QtLine>{debug} << QByteArray() << QByteArray()
        << "no display is set (DISPLAY and WAYLAND_DISPLAY are empty); This application failed "
           "to start because no Qt platform plugin could be initialized.";
    QTest::newRow("nothing said") << QList<QtLine>{} << QByteArray(":0") << QByteArray()
                                  << "This application failed to start because no Qt platform "
                                     "plugin could be initialized.";
  }

  void theCauseIsNamed() {
    QFETCH(QList<QtLine>, said);
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, wayland);
    QFETCH(QString, reason);
    QCOMPARE(startFailureReason(said, kNoPlugin, display, wayland), reason);
  }
};

QTEST_MAIN(StartFailureTest)
#include "start_failure_test.moc"
