// The checks on the resolution the desktop (Xft.dpi) and the user
// (QT_FONT_DPI) give (ui/platform/desktop_dpi.h): a whole number of dots per
// inch from 48 to 768 is taken; anything else is ignored with one line.

#include <QtTest>

#include "ui/platform/desktop_dpi.h"

using namespace srednee::ui;

class DesktopDpiTest : public QObject {
  Q_OBJECT

 private slots:
  void aResolutionIsChecked_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("usable");
    QTest::newRow("96") << QByteArray("96") << true;
    QTest::newRow("120, as the 125 % setting writes it") << QByteArray("120") << true;
    QTest::newRow("with spaces round it") << QByteArray(" 144 ") << true;
    QTest::newRow("the smallest, 48") << QByteArray("48") << true;
    QTest::newRow("the largest, 768") << QByteArray("768") << true;
    QTest::newRow("47") << QByteArray("47") << false;
    QTest::newRow("769") << QByteArray("769") << false;
    QTest::newRow("100000") << QByteArray("100000") << false;
    QTest::newRow("INT_MAX") << QByteArray("2147483647") << false;
    QTest::newRow("beyond an int") << QByteArray("99999999999") << false;
    QTest::newRow("0") << QByteArray("0") << false;
    QTest::newRow("negative") << QByteArray("-120") << false;
    QTest::newRow("a fraction") << QByteArray("120.5") << false;
    QTest::newRow("a word") << QByteArray("large") << false;
    QTest::newRow("nothing") << QByteArray("") << false;
  }

  void aResolutionIsChecked() {
    QFETCH(QByteArray, text);
    QFETCH(bool, usable);
    const DpiSetting setting = readDpiSetting("Xft.dpi", text);
    QCOMPARE(setting.usable, usable);
    if (usable) {
      QVERIFY(setting.complaint.isEmpty());
    } else {
      // One line that names the setting and its value.
      QVERIFY(
          setting.complaint.startsWith("srednee: Xft.dpi " + QString::fromLatin1(text.trimmed())));
      QVERIFY(!setting.complaint.contains('\n'));
    }
  }

  void xftDpiIsFoundInTheResources_data() {
    QTest::addColumn<QByteArray>("resources");
    QTest::addColumn<QByteArray>("dpi");
    QTest::addColumn<bool>("found");
    QTest::newRow("as xrdb writes it")
        << QByteArray("Xft.dpi:\t120\n") << QByteArray("120") << true;
    QTest::newRow("among others") << QByteArray(
                                         "Xcursor.size:\t24\nXft.dpi:\t144\nXft.hinting:\t1\n")
                                  << QByteArray("144") << true;
    QTest::newRow("set twice: the last")
        << QByteArray("Xft.dpi:\t96\nXft.dpi:\t100000\n") << QByteArray("100000") << true;
    QTest::newRow("not set") << QByteArray("Xcursor.size:\t24\n") << QByteArray() << false;
    QTest::newRow("no resources") << QByteArray() << QByteArray() << false;
    QTest::newRow("another resource that ends alike")
        << QByteArray("Emacs.Xft.dpi:\t120\n") << QByteArray() << false;
  }

  void xftDpiIsFoundInTheResources() {
    QFETCH(QByteArray, resources);
    QFETCH(QByteArray, dpi);
    QFETCH(bool, found);
    const std::optional<QByteArray> read = xftDpiIn(resources);
    QCOMPARE(read.has_value(), found);
    if (found) QCOMPARE(*read, dpi);
  }
};

QTEST_GUILESS_MAIN(DesktopDpiTest)
#include "desktop_dpi_test.moc"
