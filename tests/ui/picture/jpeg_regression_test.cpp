// Inputs the JPEG fuzzer kept, decoded the way the program decodes its
// pictures, each against the outcome recorded for it in
// tests/data/fuzz/jpeg/outcomes.txt. The bytes are handed over in a buffer
// of exactly their size, so the sanitizer build sees any read past the end.

#include <QDir>
#include <QFile>
#include <QTextStream>
#include <QtTest>

#include <memory>

#include "ui/picture/jpeg_decoder.h"

using namespace srednee::ui;

namespace {

const QString kDataDir = QStringLiteral(SREDNEE_JPEG_REGRESSION_DIR);

// "250x200" or "none"; anything else is a mistake in the table.
bool parseSize(const QString& text, QSize& size) {
  if (text == u"none") {
    size = QSize();
    return true;
  }
  const QStringList parts = text.split(u'x');
  bool okW = false;
  bool okH = false;
  if (parts.size() == 2) size = QSize(parts[0].toInt(&okW), parts[1].toInt(&okH));
  return okW && okH;
}

struct Outcome {
  QString file;
  QSize header;
  QSize decoded;
  QString knownFault;  // why the current decoder is known to get it wrong
};

QList<Outcome> readOutcomes() {
  QList<Outcome> outcomes;
  QFile table(kDataDir + QStringLiteral("/outcomes.txt"));
  if (!table.open(QIODevice::ReadOnly | QIODevice::Text))
    qFatal("cannot read %s", qPrintable(table.fileName()));
  QTextStream in(&table);
  for (int line = 1; !in.atEnd(); ++line) {
    const QString text = in.readLine().trimmed();
    if (text.isEmpty() || text.startsWith(u'#')) continue;
    const QStringList fields = text.split(u' ', Qt::SkipEmptyParts);
    Outcome o;
    if (fields.size() < 3 || !parseSize(fields[1], o.header) || !parseSize(fields[2], o.decoded)) {
      qFatal("outcomes.txt:%d: expected \"file header-size decoded-size [known-fault: why]\"",
             line);
    }
    o.file = fields[0];
    if (fields.size() > 3) {
      if (fields[3] != u"known-fault:")
        qFatal("outcomes.txt:%d: unexpected \"%s\"", line, qPrintable(fields[3]));
      o.knownFault = fields.mid(4).join(u' ');
    }
    outcomes.append(o);
  }
  return outcomes;
}

}  // namespace

class JpegRegressionTest : public QObject {
  Q_OBJECT

 private slots:
  // A file dropped into the folder without a recorded outcome would never
  // run; so would a row whose file has gone.
  void everyFileHasAnOutcome() {
    QSet<QString> listed;
    for (const Outcome& o : readOutcomes()) listed << o.file;
    QSet<QString> present;
    for (const QString& file : QDir(kDataDir).entryList(QDir::Files)) present << file;
    present.remove(QStringLiteral("outcomes.txt"));
    const QStringList unlisted = QSet<QString>(present).subtract(listed).values();
    const QStringList missing = QSet<QString>(listed).subtract(present).values();
    QVERIFY2(unlisted.isEmpty(), qPrintable("no outcome recorded for " + unlisted.join(u' ')));
    QVERIFY2(missing.isEmpty(), qPrintable("no such file: " + missing.join(u' ')));
  }

  void decodesAsRecorded_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("header");
    QTest::addColumn<QSize>("decoded");
    QTest::addColumn<QString>("knownFault");
    for (const Outcome& o : readOutcomes()) {
      QTest::newRow(qPrintable(o.file)) << o.file << o.header << o.decoded << o.knownFault;
    }
  }

  void decodesAsRecorded() {
    QFETCH(QString, file);
    QFETCH(QSize, header);
    QFETCH(QSize, decoded);
    QFETCH(QString, knownFault);

    QFile input(kDataDir + QLatin1Char('/') + file);
    QVERIFY2(input.open(QIODevice::ReadOnly), qPrintable(input.fileName()));
    const QByteArray contents = input.readAll();
    const auto exact = std::make_unique<char[]>(static_cast<std::size_t>(contents.size()));
    std::copy(contents.cbegin(), contents.cend(), exact.get());
    const QByteArray jpeg = QByteArray::fromRawData(exact.get(), contents.size());

    QCOMPARE(readJpegSize(jpeg, file), header);
    const QImage image = decodeJpeg(jpeg, file);
    if (!knownFault.isEmpty()) QEXPECT_FAIL("", qPrintable(knownFault), Continue);
    QCOMPARE(image.isNull() ? QSize() : image.size(), decoded);
    if (!image.isNull()) QCOMPARE(image.format(), QImage::Format_RGB32);
  }
};

QTEST_GUILESS_MAIN(JpegRegressionTest)
#include "jpeg_regression_test.moc"
